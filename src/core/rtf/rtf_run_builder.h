#pragma once

#include <QString>
#include <QTextCharFormat>

#include <utility>
#include <vector>

class QTextCursor;

namespace Rtf {

class ColorTable;
class FontTable;

/// The properties a run of text shows, as the document states them: font and colour are indexes into the
/// document's tables, -1 means "not stated", so the format of the text before the insertion point shows.
struct RunFormat
{
    int font = -1;
    int size = -1; // half-points
    int color = -1;
    qint8 bold = -1;
    qint8 italic = -1;
    qint8 underline = -1;
    qint8 strike = -1;

    bool operator==(const RunFormat &) const = default;
};

/// Gathers the document's text into runs of one format and inserts each run at the cursor in one call.
/// Paragraph breaks go into the runs as separators: one insertText() makes the blocks far more cheaply
/// than an insertBlock() for each.
class RunBuilder
{
public:
    /// Formats resolve against the tables and start from `baseFormat`, the format of the text before the
    /// insertion point.
    RunBuilder(QTextCursor &cursor, QTextCharFormat baseFormat, const FontTable &fonts, const ColorTable &colors);

    void append(const RunFormat &format, QStringView text);
    /// Plain ASCII straight from the source, the bulk of most documents.
    void append(const RunFormat &format, QLatin1StringView text);
    void addParagraph() { ++m_pendingParagraphs; }
    /// A font's name changed: formats made with the old name are stale.
    void forgetFormats() { m_formatCache.clear(); }
    /// Inserts what is left. The document's last paragraph mark ends its last paragraph rather than
    /// opening a new one, so it is dropped.
    void finish();

private:
    void prepare(const RunFormat &format);
    void flush();
    void appendParagraphs();
    const QTextCharFormat &charFormat(const RunFormat &run);
    QTextCharFormat toCharFormat(const RunFormat &run) const;

    QTextCursor &m_cursor;
    const QTextCharFormat m_baseFormat;
    const FontTable &m_fonts;
    const ColorTable &m_colors;
    QString m_text;
    RunFormat m_format;
    int m_pendingParagraphs = 0;
    // Documents alternate between a few formats; building a QTextCharFormat for every run is not free.
    std::vector<std::pair<RunFormat, QTextCharFormat>> m_formatCache;
};

} // namespace Rtf
