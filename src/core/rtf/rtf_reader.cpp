// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/rtf/rtf_reader.h"

#include "core/code_page.h"
#include "core/rtf/rtf_character_state.h"
#include "core/rtf/rtf_color_table.h"
#include "core/rtf/rtf_font_table.h"
#include "core/rtf/rtf_keywords.h"
#include "core/rtf/rtf_paragraph_state.h"
#include "core/rtf/rtf_pending_bytes.h"
#include "core/rtf/rtf_run_builder.h"
#include "core/rtf/rtf_tokenizer.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Rtf {

namespace {

// Deeper groups still count their braces but share the state of the deepest kept group.
constexpr int MaxGroupDepth = 4096;
constexpr int MaxUnicodeSkipCount = 10;

enum class Destination : quint8 { Body, FontTable, ColorTable, Skip };

struct GroupState
{
    CharacterState character;
    ParagraphState paragraph;
    int unicodeSkipCount = 1;
    Destination destination = Destination::Body;
};

/// Reads one document token by token, with an explicit stack of group states. The tables, the character
/// properties, the bytes waiting to be decoded and the runs of formatted text each have a class of their own;
/// this one follows groups, destinations, paragraphs and Unicode skip counts, and turns bytes and escapes into text.
class DocumentReader
{
public:
    DocumentReader(QTextCursor &cursor, Tokenizer &tokenizer, bool kept = false)
        : m_cursor(cursor)
        , m_tokenizer(tokenizer)
        , m_kept(kept)
        , m_runs(cursor, m_fonts, m_colors, kept)
    {}

    void read();

private:
    void handle(const Token &token);
    bool consumeFallback(Token &token);
    void openGroup();
    void closeGroup();
    void handleControl(const KeywordInfo &info, const Token &token);
    void handleText(const Token &token);
    void handleUnicode(int value);
    void startDestination(Destination destination);

    void emitText(QStringView text);
    void resolveHighSurrogate();
    void gatherBytes(QByteArrayView bytes);
    void flushBytes();

    int codePageNumber() const;
    RunFormat currentRunFormat() const { return m_state.character.runFormat(m_fonts, m_colors); }

    QTextCursor &m_cursor;
    Tokenizer &m_tokenizer;
    // A document the program kept: nothing it holds is left out.
    const bool m_kept;

    GroupState m_state;
    std::vector<GroupState> m_stack;
    qint64 m_uncountedDepth = 0;
    bool m_rootSeen = false;
    bool m_finished = false;
    // What the document's last paragraph states, if the document has no paragraph mark at its end: the
    // state inside the root group, as it closes.
    ParagraphState m_lastParagraph;
    int m_fallbackToSkip = 0;
    char16_t m_highSurrogate = 0;

    int m_documentCodePage = CodePage::Windows1252;
    FontTable m_fonts;
    ColorTable m_colors;
    PendingBytes m_pendingBytes;
    RunBuilder m_runs;
};

void DocumentReader::read()
{
    m_cursor.beginEditBlock();
    m_cursor.removeSelectedText();
    while (!m_finished) {
        Token token = m_tokenizer.next();
        if (token.type == Token::Type::End)
            break;
        if (consumeFallback(token))
            handle(token);
    }
    flushBytes();
    resolveHighSurrogate();
    m_runs.finish(m_finished ? m_lastParagraph : m_state.paragraph);
    m_cursor.endEditBlock();
}

// Drops the fallback characters after \uN; returns whether anything of the token is left to handle.
bool DocumentReader::consumeFallback(Token &token)
{
    if (m_fallbackToSkip == 0)
        return true;
    switch (token.type) {
    case Token::Type::GroupOpen:
    case Token::Type::GroupClose:
    case Token::Type::End:
        m_fallbackToSkip = 0;
        return true;
    case Token::Type::Text: {
        const qsizetype skipped = qMin<qsizetype>(m_fallbackToSkip, token.end - token.begin);
        m_fallbackToSkip -= static_cast<int>(skipped);
        token.begin += skipped;
        return token.begin < token.end;
    }
    default:
        --m_fallbackToSkip;
        return false;
    }
}

void DocumentReader::handle(const Token &token)
{
    if (token.type != Token::Type::HexByte && !(token.type == Token::Type::Text && m_tokenizer.holdsBytes()))
        flushBytes();
    switch (token.type) {
    case Token::Type::GroupOpen:
        openGroup();
        break;
    case Token::Type::GroupClose:
        closeGroup();
        break;
    case Token::Type::ControlWord:
        handleControl(lookUpKeyword(token.word), token);
        break;
    case Token::Type::ControlSymbol:
        handleControl(lookUpSymbol(token.symbol), token);
        break;
    case Token::Type::HexByte:
        gatherBytes(QByteArrayView(&token.byte, 1));
        break;
    case Token::Type::Text:
        handleText(token);
        break;
    case Token::Type::End:
        break;
    }
}

void DocumentReader::openGroup()
{
    // A kept document's lone surrogate goes in with the format it was written in.
    if (m_kept)
        resolveHighSurrogate();
    m_rootSeen = true;
    if (m_uncountedDepth > 0 || m_stack.size() >= MaxGroupDepth) {
        ++m_uncountedDepth;
        return;
    }
    m_stack.push_back(m_state);
}

void DocumentReader::closeGroup()
{
    if (m_kept)
        resolveHighSurrogate();
    if (m_uncountedDepth > 0) {
        --m_uncountedDepth;
        return;
    }
    if (m_stack.empty()) {
        m_finished = m_rootSeen;
        return;
    }
    if (m_state.destination == Destination::FontTable && m_stack.back().destination == Destination::FontTable)
        m_fonts.endEntry();
    if (m_stack.size() == 1)
        m_lastParagraph = m_state.paragraph;
    m_state = m_stack.back();
    m_stack.pop_back();
    // The root group closes the document; anything after it is not part of it.
    m_finished = m_stack.empty();
}

void DocumentReader::startDestination(Destination destination)
{
    if (m_state.destination != Destination::Skip)
        m_state.destination = destination;
}

void DocumentReader::handleControl(const KeywordInfo &info, const Token &token)
{
    if (m_kept && info.keyword != Keyword::Unicode)
        resolveHighSurrogate();
    // \f inside the font table opens an entry rather than choosing the text's font.
    const bool opensFontEntry = info.keyword == Keyword::Font && m_state.destination == Destination::FontTable;
    if (!opensFontEntry && m_state.character.apply(info, token))
        return;
    if (m_state.paragraph.apply(info, token))
        return;
    const int parameter = token.hasParameter ? token.parameter : 0;
    switch (info.keyword) {
    case Keyword::SkipDestination:
        m_state.destination = Destination::Skip;
        break;
    case Keyword::FontTable:
        startDestination(Destination::FontTable);
        break;
    case Keyword::ColorTable:
        startDestination(Destination::ColorTable);
        break;
    case Keyword::DocumentCodePage:
        m_documentCodePage = info.codePage;
        break;
    case Keyword::AnsiCodePage:
        if (parameter > 0)
            m_documentCodePage = parameter;
        break;
    case Keyword::DefaultFont:
        m_fonts.setDefaultFont(parameter);
        break;
    case Keyword::UnicodeSkipCount:
        m_state.unicodeSkipCount = qBound(0, parameter, MaxUnicodeSkipCount);
        break;
    case Keyword::Unicode:
        if (token.hasParameter)
            handleUnicode(token.parameter);
        break;
    case Keyword::Paragraph:
        if (m_state.destination == Destination::Body) {
            resolveHighSurrogate();
            m_runs.addParagraph(m_state.paragraph, currentRunFormat());
        }
        break;
    case Keyword::Character:
        emitText(QStringView(&info.character, 1));
        break;
    case Keyword::Font: // inside the font table
        m_fonts.beginEntry(parameter);
        break;
    case Keyword::Charset:
        if (m_state.destination == Destination::FontTable)
            m_fonts.setCharset(parameter);
        break;
    case Keyword::FontCodePage:
        if (m_state.destination == Destination::FontTable)
            m_fonts.setCodePage(parameter);
        break;
    case Keyword::Red:
        m_colors.setRed(parameter);
        break;
    case Keyword::Green:
        m_colors.setGreen(parameter);
        break;
    case Keyword::Blue:
        m_colors.setBlue(parameter);
        break;
    default: // unknown words, and the character properties applied above
        break;
    }
}

void DocumentReader::handleText(const Token &token)
{
    if (!m_tokenizer.holdsBytes()) {
        emitText(m_tokenizer.text(token));
        return;
    }
    const QByteArrayView bytes = m_tokenizer.bytes(token);
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char b) { return uchar(b) < 0x80; });
    // Bytes above ASCII wait for their code page's decoder. Gathered bytes may end in a lead byte whose trail
    // byte is plain ASCII, so such text joins them.
    if (!ascii || (!m_pendingBytes.isEmpty() && m_pendingBytes.codePage() == codePageNumber())) {
        gatherBytes(bytes);
        return;
    }
    flushBytes();
    if (m_state.destination == Destination::Body && !m_state.character.hidden && m_highSurrogate == 0)
        m_runs.append(currentRunFormat(), QLatin1StringView(bytes));
    else
        emitText(QString::fromLatin1(bytes));
}

void DocumentReader::handleUnicode(int value)
{
    m_fallbackToSkip = m_state.unicodeSkipCount;
    if (value < -32768 || value > 65535) {
        emitText(u"\uFFFD");
        return;
    }
    const char16_t unit = static_cast<char16_t>(value < 0 ? value + 65536 : value);
    if (QChar::isHighSurrogate(unit)) {
        resolveHighSurrogate();
        m_highSurrogate = unit;
        return;
    }
    if (QChar::isLowSurrogate(unit)) {
        if (m_highSurrogate == 0) {
            emitText(m_kept ? QStringView(&unit, 1) : QStringView(u"\uFFFD"));
            return;
        }
        const char16_t pair[] = {m_highSurrogate, unit};
        m_highSurrogate = 0;
        emitText(QStringView(pair, 2));
        return;
    }
    if (unit < 0x20 && unit != u'\t' && !m_kept)
        return;
    emitText(QStringView(&unit, 1));
}

void DocumentReader::resolveHighSurrogate()
{
    if (m_highSurrogate == 0)
        return;
    const char16_t lone = std::exchange(m_highSurrogate, 0);
    emitText(m_kept ? QStringView(&lone, 1) : QStringView(u"\uFFFD"));
}

void DocumentReader::gatherBytes(QByteArrayView bytes)
{
    const int number = codePageNumber();
    if (!m_pendingBytes.isEmpty() && number != m_pendingBytes.codePage())
        flushBytes();
    m_pendingBytes.append(number, bytes);
}

void DocumentReader::flushBytes()
{
    if (!m_pendingBytes.isEmpty())
        emitText(m_pendingBytes.take());
}

void DocumentReader::emitText(QStringView text)
{
    resolveHighSurrogate();
    if (text.isEmpty())
        return;
    switch (m_state.destination) {
    case Destination::Body:
        // Hidden text (\v) is not for the reader's eyes; the editor has no way to hide it.
        if (!m_state.character.hidden)
            m_runs.append(currentRunFormat(), text);
        break;
    case Destination::FontTable:
        if (m_fonts.appendText(text))
            m_runs.forgetFormats();
        break;
    case Destination::ColorTable:
        m_colors.appendText(text);
        break;
    case Destination::Skip:
        break;
    }
}

int DocumentReader::codePageNumber() const
{
    // A font's name is written in the font's own charset.
    if (m_state.destination == Destination::FontTable && m_fonts.inEntry())
        return m_fonts.codePage(m_fonts.currentEntry(), m_documentCodePage);
    return m_fonts.codePage(m_state.character.shownFont(m_fonts), m_documentCodePage);
}

} // namespace

bool isRtfDocument(QStringView value)
{
    return value.startsWith(u"{\\rtf");
}

bool isWholeDocument(QByteArrayView rtf)
{
    Tokenizer tokenizer(rtf);
    Token token = tokenizer.next();
    if (token.type != Token::Type::GroupOpen)
        return false;
    token = tokenizer.next();
    if (token.type != Token::Type::ControlWord || token.word != "rtf")
        return false;
    int depth = 1;
    while (depth > 0) {
        token = tokenizer.next();
        if (token.type == Token::Type::End)
            return false;
        if (token.type == Token::Type::GroupOpen)
            ++depth;
        else if (token.type == Token::Type::GroupClose)
            --depth;
    }
    return tokenizer.next().type == Token::Type::End;
}

void insertDocument(QTextCursor &cursor, QByteArrayView rtf)
{
    if (cursor.isNull())
        return;
    Tokenizer tokenizer(rtf);
    DocumentReader(cursor, tokenizer).read();
}

void insertKeptDocument(QTextCursor &cursor, QByteArrayView rtf)
{
    if (cursor.isNull())
        return;
    Tokenizer tokenizer(rtf);
    DocumentReader(cursor, tokenizer, true).read();
}

void insertDocument(QTextCursor &cursor, QStringView rtf)
{
    if (cursor.isNull())
        return;
    Tokenizer tokenizer(rtf);
    DocumentReader(cursor, tokenizer).read();
}

} // namespace Rtf
