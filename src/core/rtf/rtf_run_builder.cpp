// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/rtf/rtf_run_builder.h"

#include "core/rtf/rtf_character_format.h"
#include "core/rtf/rtf_color_table.h"
#include "core/rtf/rtf_font_table.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace Rtf {

namespace {

// Text typed behind an image must not become part of an image itself.
QTextCharFormat textFormatOnly(QTextCharFormat format)
{
    // Every other property of the format is kept, so text inserted behind an image still takes
    // that image's font, colours and effects.
    for (const int property :
         {QTextFormat::ObjectType, QTextFormat::ObjectIndex, QTextFormat::ImageName, QTextFormat::ImageTitle,
          QTextFormat::ImageAltText, QTextFormat::ImageWidth, QTextFormat::ImageHeight, QTextFormat::ImageQuality})
        format.clearProperty(property);
    return format;
}

} // namespace

// All cursor-derived values are read before any text goes in: m_start and the block format come
// from the selection's start, where insertText() will put the first paragraph; without a document
// the block format and the default font are defaults.
RunBuilder::RunBuilder(QTextCursor &cursor, const FontTable &fonts, const ColorTable &colors, bool markFormats)
    : m_cursor(cursor)
    , m_baseFormat(textFormatOnly(cursor.charFormat()))
    , m_baseBlockFormat(cursor.document() ? cursor.document()->findBlock(cursor.selectionStart()).blockFormat()
                                          : QTextBlockFormat())
    , m_start(cursor.selectionStart())
    , m_defaultFont(cursor.document() ? cursor.document()->defaultFont() : QFont())
    , m_fonts(fonts)
    , m_colors(colors)
    , m_markFormats(markFormats)
{}

void RunBuilder::append(const RunFormat &format, QStringView text)
{
    // Empty text returns before prepare(), so it neither flushes the current run nor turns pending
    // breaks into text nor marks the paragraph as having text.
    if (text.isEmpty())
        return;
    // prepare() inserts the previous run if the format changed and then appends pending breaks, so
    // separators go in with the format of the text that follows them.
    prepare(format);
    m_text.append(text);
    m_paragraphHasText = true;
}

void RunBuilder::append(const RunFormat &format, QLatin1StringView text)
{
    // Same path as the QStringView overload; QString::append() widens the Latin-1 text.
    if (text.isEmpty())
        return;
    prepare(format);
    m_text.append(text);
    m_paragraphHasText = true;
}

void RunBuilder::addParagraph(const ParagraphState &paragraph, const RunFormat &format)
{
    // Each paragraph takes the format of its mark once the text is in (a new block takes the format of the
    // block it splits off, whatever the text that split it), a run of equal ones at a time.
    if (m_markFormats) {
        // Only kept documents record marks; equal neighbours share an entry, so marks in formats
        // A, A, A, B give {(3, A), (1, B)}.
        if (!m_marks.empty() && m_marks.back().second == format)
            ++m_marks.back().first;
        else
            m_marks.emplace_back(1, format);
    }
    noteParagraph(paragraph);
    // The break is only counted: appendParagraphs() writes it once more text arrives, and finish()
    // drops one pending break, so a document ending in \par gets no empty trailing block.
    ++m_pendingParagraphs;
    m_paragraphHasText = false;
}

void RunBuilder::noteParagraph(const ParagraphState &paragraph)
{
    // Same run-length scheme as m_marks; each entry stands for that many consecutive blocks.
    if (!m_paragraphs.empty() && m_paragraphs.back().second == paragraph)
        ++m_paragraphs.back().first;
    else
        m_paragraphs.emplace_back(1, paragraph);
}

void RunBuilder::formatParagraphs()
{
    // The text is in, each new block with the format of the block it split off. Paragraphs that state
    // something take their format now, a run of equal ones at a time.
    QTextDocument *document = m_cursor.document();
    if (!document)
        return;
    // Blocks are walked from the one holding m_start; for each entry (count, state) `first` and
    // `block` bracket count blocks, e.g. (2, S) then (1, {}) gives S to blocks 0 and 1 and leaves
    // block 2 alone.
    QTextBlock block = document->findBlock(m_start);
    QTextCursor formatter(document);
    for (const auto &[count, paragraph] : m_paragraphs) {
        const QTextBlock first = block;
        for (int index = 1; index < count && block.isValid(); ++index)
            block = block.next();
        // Fewer blocks than noted paragraphs: the rest have no block to format.
        if (!block.isValid())
            return;
        // A paragraph that states nothing keeps the format of the block it split off, so it needs
        // no call.
        if (paragraph != ParagraphState{}) {
            formatter.setPosition(first.position());
            // A selection from the first block's start to the last block's start covers every
            // block of the run for setBlockFormat().
            formatter.setPosition(block.position(), QTextCursor::KeepAnchor);
            formatter.setBlockFormat(paragraph.blockFormat(m_baseBlockFormat));
        }
        block = block.next();
    }
}

void RunBuilder::prepare(const RunFormat &format)
{
    if (format != m_format) {
        flush();
        m_format = format;
    }
    appendParagraphs();
}

void RunBuilder::finish(const ParagraphState &lastParagraph)
{
    // A pending break means the last mark closed the last paragraph, whose state addParagraph()
    // already noted, so one separator is dropped. Otherwise text after the last mark is a
    // paragraph not noted yet. Trace: "a\par b" gets its break appended by "b" and notes
    // lastParagraph (two blocks, two states); "a\par" drops its break (one block, one state).
    if (m_pendingParagraphs > 0)
        --m_pendingParagraphs;
    else if (m_paragraphHasText)
        noteParagraph(lastParagraph);
    appendParagraphs();
    // The text must be in before the two passes below, which walk the blocks insertText() has
    // made.
    flush();
    formatParagraphs();
    formatMarks();
}

void RunBuilder::formatMarks()
{
    QTextDocument *document = m_cursor.document();
    if (!document || m_marks.empty())
        return;
    QTextBlock block = document->findBlock(m_start);
    QTextCursor formatter(document);
    for (const auto &[count, format] : m_marks) {
        const QTextBlock first = block;
        for (int index = 1; index < count && block.isValid(); ++index)
            block = block.next();
        if (!block.isValid())
            return;
        formatter.setPosition(first.position());
        formatter.setPosition(block.position(), QTextCursor::KeepAnchor);
        // setBlockCharFormat() sets each selected block's own character format, the format of its
        // mark.
        formatter.setBlockCharFormat(charFormat(format));
        block = block.next();
    }
}

void RunBuilder::appendParagraphs()
{
    // insertText() turns each QChar::ParagraphSeparator into a block break.
    if (m_pendingParagraphs > 0)
        m_text.append(QString(m_pendingParagraphs, QChar::ParagraphSeparator));
    m_pendingParagraphs = 0;
}

void RunBuilder::flush()
{
    if (m_text.isEmpty())
        return;
    // The cursor moves behind the inserted text, so the next run follows this one.
    m_cursor.insertText(m_text, charFormat(m_format));
    m_text.clear();
}

const QTextCharFormat &RunBuilder::charFormat(const RunFormat &run)
{
    constexpr std::size_t MaxCachedFormats = 16;
    // Linear search over at most 16 entries; when full, the cache is emptied entirely rather than
    // dropping one entry.
    for (const auto &[cachedRun, format] : m_formatCache) {
        if (cachedRun == run)
            return format;
    }
    if (m_formatCache.size() >= MaxCachedFormats)
        m_formatCache.clear();
    // The returned reference lasts only until the next charFormat() or forgetFormats(), since
    // emplace_back() or clear() can move or destroy the entry; flush() and formatMarks() use it at
    // once.
    return m_formatCache.emplace_back(run, toCharFormat(run)).second;
}

QTextCharFormat RunBuilder::toCharFormat(const RunFormat &run) const
{
    QTextCharFormat format = m_baseFormat;
    if (run.font >= 0) {
        const QString family = m_fonts.name(run.font);
        // An empty name leaves the base format's family in place.
        if (!family.isEmpty())
            format.setFontFamilies({family});
    }
    if (run.size > 0)
        format.setFontPointSize(run.size / 2.0);
    if (run.color >= 0)
        format.setForeground(m_colors.color(run.color));
    applyBackgrounds(run, format);
    applyEffects(run.effects, format);
    return format;
}

QColor RunBuilder::colorOrNone(int index) const
{
    // Index 0 states "none": \highlight0 yields an invalid QColor rather than the table's first
    // entry.
    return index > 0 ? m_colors.color(index) : QColor();
}

void RunBuilder::applyBackgrounds(const RunFormat &run, QTextCharFormat &format) const
{
    if (run.highlight < 0 && run.shading < 0 && run.characterBackground < 0)
        return;
    // Starts from the backgrounds the base format already has, so the ones this run does not state
    // keep theirs.
    Background background = backgroundOf(format);
    if (run.highlight >= 0)
        background.highlight = colorOrNone(run.highlight);
    if (run.shading >= 0)
        background.shading = colorOrNone(run.shading);
    if (run.characterBackground >= 0)
        background.character = colorOrNone(run.characterBackground);
    setBackground(format, background);
}

// What a run does not state keeps the value of the base format, also where two control words make up one
// property (\strike and \striked, \caps and \scaps).
void RunBuilder::applyEffects(const CharacterEffects &run, QTextCharFormat &format) const
{
    if (run.bold >= 0)
        format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    if (run.italic >= 0)
        format.setFontItalic(run.italic);
    if (run.underline >= 0)
        setUnderline(format, Underline(run.underline));
    if (run.strike >= 0 || run.doubleStrike >= 0) {
        const Strike before = strikeOf(format, m_defaultFont);
        // Each word overrides only its own half: with a doubly struck base, \strike1 alone keeps
        // Double (twice stays true), while \striked1 on an unstruck base gives Double.
        const bool single = run.strike >= 0 ? run.strike > 0 : before == Strike::Single;
        // \strike0 in a document that says nothing of \striked leaves no strike-through at all.
        const bool twice = run.doubleStrike >= 0 ? run.doubleStrike > 0 : run.strike != 0 && before == Strike::Double;
        setStrike(format, twice ? Strike::Double : single ? Strike::Single : Strike::None);
    }
    if (run.caps >= 0 || run.smallCaps >= 0) {
        const Capitals before = capitalsOf(format);
        // All caps wins over small caps: \caps1\scaps1 gives All; \caps0 alone on a small-caps
        // base keeps Small.
        const bool all = run.caps >= 0 ? run.caps > 0 : before == Capitals::All;
        const bool small = run.smallCaps >= 0 ? run.smallCaps > 0 : before == Capitals::Small;
        setCapitals(format, all ? Capitals::All : small ? Capitals::Small : Capitals::None);
    }
    if (run.verticalAlignment >= 0)
        format.setVerticalAlignment(QTextCharFormat::VerticalAlignment(run.verticalAlignment));
    if (run.letterSpacing) {
        // Zero removes the spacing altogether, the base format's included; other values are twips
        // turned into absolute pixels.
        if (*run.letterSpacing == 0) {
            format.clearProperty(QTextFormat::FontLetterSpacing);
            format.clearProperty(QTextFormat::FontLetterSpacingType);
        } else {
            format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
            format.setFontLetterSpacing(letterSpacingPixels(*run.letterSpacing));
        }
    }
    // Last: the offset is a share of the height of the font that every other property has settled.
    if (run.raise) {
        // Zero removes any offset; otherwise the font is resolved against the document default, so
        // a format without a point size still has a height to take a share of.
        if (*run.raise == 0)
            format.clearProperty(QTextFormat::TextBaselineOffset);
        else
            format.setBaselineOffset(baselineOffsetPercent(*run.raise, format.font().resolve(m_defaultFont)));
    }
}

} // namespace Rtf
