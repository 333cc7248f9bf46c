// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/rtf/rtf_character_format.h"
#include "core/rtf/rtf_paragraph_state.h"

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QStringList>
#include <QTextCharFormat>

#include <optional>
#include <vector>

class QTextBlock;
class QTextFragment;

namespace Rtf {

/// The properties of a run as RTF writes them; colours are indexes into the colour table, 0 for none.
struct RunProperties
{
    int font = 0;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    Underline underline = Underline::None;
    bool strike = false;
    bool doubleStrike = false;
    QTextCharFormat::VerticalAlignment verticalAlignment = QTextCharFormat::AlignNormal;
    int raise = 0; // half-points
    bool caps = false;
    bool smallCaps = false;
    int highlight = 0;
    int shading = 0;
    int characterBackground = 0;
    int letterSpacing = 0; // twips
    int color = 0;
};

/// The properties of a paragraph as RTF writes them, lengths in twips, line spacing as \sl and \slmult state it.
struct ParagraphProperties
{
    ParagraphAlignment alignment = ParagraphAlignment::Left;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstLineIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0;
    bool lineSpacingMultiple = false;

    bool operator==(const ParagraphProperties &) const = default;
};

/// Writes a document's paragraphs as RTF in 7-bit ASCII. It collects the font and colour tables while it
/// writes the body, so one pass over a range suffices; the tables come first in the document, and finish()
/// puts them there. A writer that keeps a document writes each paragraph on its own instead (takeBody()
/// after each, forgetWritten() before the next): a paragraph's RTF then reads the same wherever it stands,
/// and the tables only grow, so what was written for a paragraph stays valid while the paragraph does.
class DocumentWriter
{
public:
    /// What the RTF is for: another program (control characters left out, as they mean nothing there), or
    /// keeping the document to read it back (every character, and the format of each empty paragraph).
    enum class Purpose { Exchange, Keeping };

    /// Properties a format leaves unset are those of the document's default font. With room for tables,
    /// the body starts behind room for them, so finish() need not copy a large body to make way.
    explicit DocumentWriter(const QFont &defaultFont, bool roomForTables = true, Purpose purpose = Purpose::Exchange);

    /// The properties of a fragment's format, worked out once for each format of the document.
    const RunProperties &propertiesOf(const QTextFragment &fragment);
    /// Writes text in these properties. Text of one run may come in several parts: only the first states
    /// the properties.
    void writeRun(QStringView text, const RunProperties &properties);
    void writeParagraphBreak();
    /// For keeping: the format of the paragraph's mark, which text typed into an empty paragraph takes.
    void writeParagraphMark(const QTextBlock &block);
    /// States the properties of the paragraph that begins: all of them for the first, the changes later.
    void writeParagraphStart(const QTextBlock &block);
    /// What comes next states every property, as at the document's start.
    void forgetWritten();
    /// Room for about this many characters of text with formats, so a large range is not copied as the
    /// output grows. Room that stays unused costs address space, not memory.
    void reserve(qsizetype characters);
    /// The body written since the last call, which starts anew. Only for a writer without room for tables.
    QByteArray takeBody();
    /// The document's start: its header, the font and colour tables as collected so far.
    QByteArray opening() const;
    /// The document's end.
    static QByteArray closing() { return QByteArrayLiteral("}\n"); }
    /// The whole document: the tables, then the body.
    QByteArray finish();

private:
    QString defaultFamily() const;
    int fontIndex(const QString &family);
    int colorIndex(const QColor &color);
    int colorIndexOrNone(const QColor &color) { return color.isValid() ? colorIndex(color) : 0; }
    RunProperties propertiesOf(const QTextCharFormat &format);
    int raiseOf(const QTextCharFormat &format);
    void writeChanges(const RunProperties &properties, const RunProperties *written);

    const QFont m_defaultFont;
    const Purpose m_purpose;
    QStringList m_fonts;
    QHash<QString, int> m_fontIndices;
    std::vector<QRgb> m_colors;
    QHash<QRgb, int> m_colorIndices;
    QHash<int, RunProperties> m_formatProperties;
    QHash<int, ParagraphProperties> m_paragraphProperties;
    std::optional<ParagraphProperties> m_writtenParagraph;
    // The tables are known only once the body is written, and they come first. The body starts behind
    // room for them, so a large body is not copied to make way: dropping the unused part of the room
    // in front costs nothing.
    static constexpr qsizetype TableRoom = 4096;
    qsizetype m_tableRoom = 0;
    QByteArray m_body;
    std::optional<RunProperties> m_written;
};

} // namespace Rtf
