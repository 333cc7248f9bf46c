// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/rtf/rtf_paragraph_state.h"

#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <optional>
#include <utility>
#include <vector>

class QTextCursor;

namespace Rtf {

class ColorTable;
class FontTable;

/// Character properties beyond font, size and colours, as the document states them: -1 (or no value) means
/// "not stated", so the format of the text before the insertion point shows.
struct CharacterEffects
{
    std::optional<qint16> raise;         // half-points, negative lowers
    std::optional<qint16> letterSpacing; // twips
    qint8 bold = -1;
    qint8 italic = -1;
    qint8 underline = -1; // an Underline
    qint8 strike = -1;
    qint8 doubleStrike = -1;
    qint8 caps = -1;
    qint8 smallCaps = -1;
    qint8 verticalAlignment = -1; // a QTextCharFormat::VerticalAlignment

    bool operator==(const CharacterEffects &) const = default;
};

/// The properties a run of text shows, as the document states them: font and colours are indexes into the
/// document's tables, -1 means "not stated", so the format of the text before the insertion point shows.
struct RunFormat
{
    int font = -1;
    int size = -1; // half-points
    int color = -1;
    // Backgrounds: 0 states that there is none.
    int highlight = -1;
    int shading = -1;
    int characterBackground = -1;
    CharacterEffects effects;

    bool operator==(const RunFormat &) const = default;
};

/// Gathers the document's text into runs of one format and inserts each run at the cursor in one call.
/// Paragraph breaks go into the runs as separators: one insertText() makes the blocks far more cheaply
/// than an insertBlock() for each. Each new block takes the format of the block it splits off; the
/// paragraphs that state a format of their own take it once all the text is in.
class RunBuilder
{
public:
    /// Formats resolve against the tables and start from the cursor's format, the format of the text before
    /// the insertion point (without what makes it an image); the document's default font stands in for what
    /// neither states.
    /// For a kept document, each paragraph takes the format its mark states.
    RunBuilder(QTextCursor &cursor, const FontTable &fonts, const ColorTable &colors, bool markFormats = false);

    void append(const RunFormat &format, QStringView text);
    /// Plain ASCII straight from the source, the bulk of most documents.
    void append(const RunFormat &format, QLatin1StringView text);
    /// A paragraph mark, ending a paragraph in the given state; `format` is the text's format at the mark.
    void addParagraph(const ParagraphState &paragraph, const RunFormat &format);
    /// A font's name changed: formats made with the old name are stale.
    void forgetFormats() { m_formatCache.clear(); }
    /// Inserts what is left. The document's last paragraph mark ends its last paragraph rather than
    /// opening a new one, so it is dropped; text after it is a last paragraph in the given state.
    void finish(const ParagraphState &lastParagraph);

private:
    void prepare(const RunFormat &format);
    void flush();
    void appendParagraphs();
    void noteParagraph(const ParagraphState &paragraph);
    void formatParagraphs();
    void formatMarks();
    const QTextCharFormat &charFormat(const RunFormat &run);
    QTextCharFormat toCharFormat(const RunFormat &run) const;

    void applyBackgrounds(const RunFormat &run, QTextCharFormat &format) const;
    void applyEffects(const CharacterEffects &run, QTextCharFormat &format) const;
    QColor colorOrNone(int index) const;

    QTextCursor &m_cursor;
    const QTextCharFormat m_baseFormat;
    const QTextBlockFormat m_baseBlockFormat;
    // Where the text goes in: its first paragraph joins the block there.
    const int m_start;
    const QFont m_defaultFont;
    const FontTable &m_fonts;
    const ColorTable &m_colors;
    const bool m_markFormats;
    // The formats the paragraphs' marks state, from the first on, a run of equal ones in one entry.
    std::vector<std::pair<int, RunFormat>> m_marks;
    QString m_text;
    RunFormat m_format;
    int m_pendingParagraphs = 0;
    // The states of the document's paragraphs from the first on, a run of equal ones in one entry, and
    // whether the paragraph being read has any text yet.
    std::vector<std::pair<int, ParagraphState>> m_paragraphs;
    bool m_paragraphHasText = false;
    // Documents alternate between a few formats; building a QTextCharFormat for every run is not free.
    std::vector<std::pair<RunFormat, QTextCharFormat>> m_formatCache;
};

} // namespace Rtf
