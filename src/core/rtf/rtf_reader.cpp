#include "core/rtf/rtf_reader.h"

#include "core/code_page.h"
#include "core/rtf/rtf_charset.h"
#include "core/rtf/rtf_keywords.h"
#include "core/rtf/rtf_tokenizer.h"

#include <QColor>
#include <QHash>
#include <QSet>
#include <QTextCharFormat>

#include <map>
#include <memory>
#include <vector>

namespace Rtf {

namespace {

// Deeper groups still count their braces but share the state of the deepest kept group.
constexpr int MaxGroupDepth = 4096;
constexpr int MaxUnicodeSkipCount = 10;
// Word's own limit, 1638 pt; a font of a billion points would make every glyph cache explode.
constexpr int MaxHalfPoints = 3276;

enum class Destination : quint8 { Body, FontTable, ColorTable, Skip };

// Which of a run's fonts shows: the plain one (\f, \fs) or the associated one (\af, \afs) that
// \hich, \dbch and \rtlch text uses.
enum class CharacterClass : quint8 { Low, High, DoubleByte };

/// Character properties as the RTF states them; -1 means "not stated", so the base format shows.
struct CharacterState
{
    int font = -1;
    int size = -1;
    int associatedFont = -1;
    int associatedSize = -1;
    int color = -1;
    qint8 bold = -1;
    qint8 italic = -1;
    qint8 underline = -1;
    qint8 strike = -1;
    bool hidden = false;
    CharacterClass characterClass = CharacterClass::Low;
    bool rightToLeft = false;
};

struct GroupState
{
    CharacterState character;
    int unicodeSkipCount = 1;
    Destination destination = Destination::Body;
};

/// The properties a run of text shows, resolved against the font and colour tables.
struct RunFormat
{
    int font = -1;
    int size = -1;
    int color = -1;
    qint8 bold = -1;
    qint8 italic = -1;
    qint8 underline = -1;
    qint8 strike = -1;

    bool operator==(const RunFormat &) const = default;
};

struct FontEntry
{
    QString name;
    int charset = -1;
    int codePage = -1;
    bool nameComplete = false;
};

bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Escapes may encode controls the editor has no use for; a tab stays.
void removeControls(QString &text)
{
    text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t'; });
}

// Text typed behind an image must not become part of an image itself.
QTextCharFormat textFormatOnly(QTextCharFormat format)
{
    for (const int property :
         {QTextFormat::ObjectType, QTextFormat::ObjectIndex, QTextFormat::ImageName, QTextFormat::ImageTitle,
          QTextFormat::ImageAltText, QTextFormat::ImageWidth, QTextFormat::ImageHeight, QTextFormat::ImageQuality})
        format.clearProperty(property);
    return format;
}

qint8 toggle(const Token &token)
{
    return !token.hasParameter || token.parameter != 0 ? 1 : 0;
}

/// Reads one document token by token, with an explicit stack of group states.
class DocumentReader
{
public:
    DocumentReader(QTextCursor &cursor, Tokenizer &tokenizer)
        : m_cursor(cursor)
        , m_tokenizer(tokenizer)
        , m_baseFormat(textFormatOnly(cursor.charFormat()))
    {}

    void read();

private:
    void handle(const Token &token);
    bool consumeFallback(Token &token);
    void openGroup();
    void closeGroup();
    void handleControlWord(const Token &token);
    void handleControlSymbol(const Token &token);
    void handleText(const Token &token);
    void handleUnicode(int value);
    void startDestination(Destination destination);

    void emitText(QStringView text);
    void emitBodyText(QStringView text);
    void emitFontTableText(QStringView text);
    void emitColorTableText(QStringView text);
    void resolveHighSurrogate();
    void flushBytes();
    void flushRun();
    void prepareRun();
    void appendParagraphs();

    int codePageNumber() const;
    CodePage &codePage(int number);
    int visibleFont() const;
    RunFormat currentRunFormat() const;
    const QTextCharFormat &charFormat(const RunFormat &run);
    QTextCharFormat toCharFormat(const RunFormat &run) const;

    QTextCursor &m_cursor;
    Tokenizer &m_tokenizer;
    const QTextCharFormat m_baseFormat;

    GroupState m_state;
    std::vector<GroupState> m_stack;
    qint64 m_uncountedDepth = 0;
    bool m_rootSeen = false;
    bool m_finished = false;
    int m_fallbackToSkip = 0;
    char16_t m_highSurrogate = 0;

    int m_documentCodePage = CodePage::Windows1252;
    int m_defaultFont = -1;
    QHash<int, FontEntry> m_fonts;
    int m_currentFontEntry = -1;
    std::vector<QColor> m_colors;
    int m_red = -1;
    int m_green = -1;
    int m_blue = -1;
    // One converter for each code page ICU knows, of which there are a few hundred at most.
    std::map<int, std::unique_ptr<CodePage>> m_codePages;
    QSet<int> m_unknownCodePages;

    QByteArray m_pendingBytes;
    int m_pendingBytesCodePage = 0;
    QString m_runText;
    RunFormat m_runFormat;
    // Documents alternate between a few formats; building a QTextCharFormat for every run is not free.
    std::vector<std::pair<RunFormat, QTextCharFormat>> m_formatCache;
    int m_pendingParagraphs = 0;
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
    // The last paragraph mark ends the last paragraph rather than opening a new one.
    m_pendingParagraphs = qMax(0, m_pendingParagraphs - 1);
    appendParagraphs();
    flushRun();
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
        handleControlWord(token);
        break;
    case Token::Type::ControlSymbol:
        handleControlSymbol(token);
        break;
    case Token::Type::HexByte: {
        const int number = codePageNumber();
        if (!m_pendingBytes.isEmpty() && number != m_pendingBytesCodePage)
            flushBytes();
        m_pendingBytesCodePage = number;
        m_pendingBytes.append(static_cast<char>(token.byte));
        break;
    }
    case Token::Type::Text:
        handleText(token);
        break;
    case Token::Type::End:
        break;
    }
}

void DocumentReader::openGroup()
{
    m_rootSeen = true;
    if (m_uncountedDepth > 0 || m_stack.size() >= MaxGroupDepth) {
        ++m_uncountedDepth;
        return;
    }
    m_stack.push_back(m_state);
}

void DocumentReader::closeGroup()
{
    if (m_uncountedDepth > 0) {
        --m_uncountedDepth;
        return;
    }
    if (m_stack.empty()) {
        m_finished = m_rootSeen;
        return;
    }
    if (m_state.destination == Destination::FontTable && m_stack.back().destination == Destination::FontTable)
        m_currentFontEntry = -1;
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

void DocumentReader::handleControlWord(const Token &token)
{
    const KeywordInfo info = lookUpKeyword(token.word);
    CharacterState &character = m_state.character;
    const int parameter = token.hasParameter ? token.parameter : 0;
    switch (info.keyword) {
    case Keyword::Unknown:
        break;
    case Keyword::SkipDestination:
        m_state.destination = Destination::Skip;
        break;
    case Keyword::FontTable:
        startDestination(Destination::FontTable);
        break;
    case Keyword::ColorTable:
        startDestination(Destination::ColorTable);
        break;
    case Keyword::Ansi:
        m_documentCodePage = CodePage::Windows1252;
        break;
    case Keyword::Mac:
        m_documentCodePage = 10000;
        break;
    case Keyword::Pc:
        m_documentCodePage = 437;
        break;
    case Keyword::Pca:
        m_documentCodePage = 850;
        break;
    case Keyword::AnsiCodePage:
        if (parameter > 0)
            m_documentCodePage = parameter;
        break;
    case Keyword::DefaultFont:
        m_defaultFont = parameter;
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
            ++m_pendingParagraphs;
        }
        break;
    case Keyword::Line:
        emitText(u"\u2028");
        break;
    case Keyword::Tab:
        emitText(u"\t");
        break;
    case Keyword::Character:
        emitText(QStringView(&info.character, 1));
        break;
    case Keyword::Plain:
        character = CharacterState{};
        break;
    case Keyword::Bold:
        character.bold = toggle(token);
        break;
    case Keyword::Italic:
        character.italic = toggle(token);
        break;
    case Keyword::Underline:
        character.underline = toggle(token);
        break;
    case Keyword::UnderlineNone:
        character.underline = 0;
        break;
    case Keyword::Strike:
        character.strike = toggle(token);
        break;
    case Keyword::Hidden:
        character.hidden = toggle(token);
        break;
    case Keyword::FontSize:
        character.size = parameter > 0 ? qMin(parameter, MaxHalfPoints) : -1;
        break;
    case Keyword::AssociatedFontSize:
        character.associatedSize = parameter > 0 ? qMin(parameter, MaxHalfPoints) : -1;
        break;
    case Keyword::Font:
        if (m_state.destination == Destination::FontTable) {
            m_currentFontEntry = parameter;
            m_fonts[parameter];
        } else {
            character.font = parameter;
        }
        break;
    case Keyword::AssociatedFont:
        character.associatedFont = parameter;
        break;
    case Keyword::Color:
        character.color = parameter;
        break;
    case Keyword::LowAnsi:
        character.characterClass = CharacterClass::Low;
        break;
    case Keyword::HighAnsi:
        character.characterClass = CharacterClass::High;
        break;
    case Keyword::DoubleByte:
        character.characterClass = CharacterClass::DoubleByte;
        break;
    case Keyword::RightToLeft:
        character.rightToLeft = true;
        break;
    case Keyword::LeftToRight:
        character.rightToLeft = false;
        break;
    case Keyword::Charset:
        if (m_state.destination == Destination::FontTable && m_currentFontEntry >= 0)
            m_fonts[m_currentFontEntry].charset = parameter;
        break;
    case Keyword::FontCodePage:
        if (m_state.destination == Destination::FontTable && m_currentFontEntry >= 0 && parameter > 0)
            m_fonts[m_currentFontEntry].codePage = parameter;
        break;
    case Keyword::Red:
        m_red = qBound(0, parameter, 255);
        break;
    case Keyword::Green:
        m_green = qBound(0, parameter, 255);
        break;
    case Keyword::Blue:
        m_blue = qBound(0, parameter, 255);
        break;
    }
}

void DocumentReader::handleControlSymbol(const Token &token)
{
    switch (token.symbol) {
    case u'\\':
    case u'{':
    case u'}':
        emitText(QStringView(&token.symbol, 1));
        break;
    case u'~':
        emitText(u"\u00A0");
        break;
    case u'-':
        emitText(u"\u00AD");
        break;
    case u'_':
        emitText(u"\u2011");
        break;
    case u'*':
        m_state.destination = Destination::Skip;
        break;
    default:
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
    // Gathered bytes may end in a lead byte whose trail byte is plain ASCII, so text joins them.
    if (!m_pendingBytes.isEmpty()) {
        if (codePageNumber() != m_pendingBytesCodePage)
            flushBytes();
        else {
            m_pendingBytes.append(bytes);
            return;
        }
    }
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char b) { return uchar(b) < 0x80; });
    if (ascii && m_state.destination == Destination::Body && !m_state.character.hidden && m_highSurrogate == 0) {
        prepareRun();
        m_runText.append(QLatin1StringView(bytes));
        return;
    }
    if (ascii) {
        emitText(QString::fromLatin1(bytes));
        return;
    }
    m_pendingBytesCodePage = codePageNumber();
    m_pendingBytes.append(bytes);
}

void DocumentReader::handleUnicode(int value)
{
    m_fallbackToSkip = m_state.unicodeSkipCount;
    if (value < -32768 || value > 65535) {
        emitText(u"\uFFFD");
        return;
    }
    const char16_t unit = static_cast<char16_t>(value < 0 ? value + 65536 : value);
    if (isHighSurrogate(unit)) {
        resolveHighSurrogate();
        m_highSurrogate = unit;
        return;
    }
    if (isLowSurrogate(unit)) {
        if (m_highSurrogate == 0) {
            emitText(u"\uFFFD");
            return;
        }
        const char16_t pair[] = {m_highSurrogate, unit};
        m_highSurrogate = 0;
        emitText(QStringView(pair, 2));
        return;
    }
    if (unit < 0x20 && unit != u'\t')
        return;
    emitText(QStringView(&unit, 1));
}

void DocumentReader::resolveHighSurrogate()
{
    if (m_highSurrogate == 0)
        return;
    m_highSurrogate = 0;
    emitText(u"\uFFFD");
}

void DocumentReader::flushBytes()
{
    if (m_pendingBytes.isEmpty())
        return;
    QString text = codePage(m_pendingBytesCodePage).decode(m_pendingBytes);
    m_pendingBytes.clear();
    removeControls(text);
    emitText(text);
}

void DocumentReader::emitText(QStringView text)
{
    if (m_highSurrogate != 0) {
        m_highSurrogate = 0;
        emitText(u"\uFFFD");
    }
    if (text.isEmpty())
        return;
    switch (m_state.destination) {
    case Destination::Body:
        // Hidden text (\v) is not for the reader's eyes; the editor has no way to hide it.
        if (!m_state.character.hidden)
            emitBodyText(text);
        break;
    case Destination::FontTable:
        emitFontTableText(text);
        break;
    case Destination::ColorTable:
        emitColorTableText(text);
        break;
    case Destination::Skip:
        break;
    }
}

void DocumentReader::emitBodyText(QStringView text)
{
    prepareRun();
    m_runText.append(text);
}

// Paragraph breaks go into the run as separators: one insertText() makes the blocks far more cheaply
// than an insertBlock() for each.
void DocumentReader::prepareRun()
{
    const RunFormat format = currentRunFormat();
    if (format != m_runFormat) {
        flushRun();
        m_runFormat = format;
    }
    appendParagraphs();
}

void DocumentReader::appendParagraphs()
{
    if (m_pendingParagraphs > 0)
        m_runText.append(QString(m_pendingParagraphs, QChar::ParagraphSeparator));
    m_pendingParagraphs = 0;
}

void DocumentReader::emitFontTableText(QStringView text)
{
    for (const QChar c : text) {
        if (m_currentFontEntry < 0)
            return;
        FontEntry &entry = m_fonts[m_currentFontEntry];
        if (c == u';') {
            entry.nameComplete = true;
        } else if (!entry.nameComplete) {
            entry.name.append(c);
            m_formatCache.clear();
        }
    }
}

void DocumentReader::emitColorTableText(QStringView text)
{
    for (const QChar c : text) {
        if (c != u';')
            continue;
        // An entry without any component is the "automatic" colour.
        if (m_red < 0 && m_green < 0 && m_blue < 0)
            m_colors.emplace_back();
        else
            m_colors.emplace_back(qMax(0, m_red), qMax(0, m_green), qMax(0, m_blue));
        m_red = m_green = m_blue = -1;
    }
}

void DocumentReader::flushRun()
{
    if (m_runText.isEmpty())
        return;
    m_cursor.insertText(m_runText, charFormat(m_runFormat));
    m_runText.clear();
}

int DocumentReader::visibleFont() const
{
    const CharacterState &character = m_state.character;
    const bool associated = character.rightToLeft || character.characterClass != CharacterClass::Low;
    const int font = associated && character.associatedFont >= 0 ? character.associatedFont : character.font;
    if (font >= 0 && m_fonts.contains(font))
        return font;
    return m_fonts.contains(m_defaultFont) ? m_defaultFont : -1;
}

int DocumentReader::codePageNumber() const
{
    // A font's name is written in the font's own charset.
    const bool inFontTable = m_state.destination == Destination::FontTable && m_currentFontEntry >= 0;
    const auto entry = m_fonts.constFind(inFontTable ? m_currentFontEntry : visibleFont());
    if (entry == m_fonts.cend())
        return m_documentCodePage;
    if (entry->codePage > 0)
        return entry->codePage;
    return codePageForCharset(entry->charset, m_documentCodePage);
}

CodePage &DocumentReader::codePage(int number)
{
    if (m_unknownCodePages.contains(number))
        number = CodePage::Windows1252;
    const auto found = m_codePages.find(number);
    if (found != m_codePages.end())
        return *found->second;
    auto codePage = std::make_unique<CodePage>(number);
    if (!codePage->isValid() && number != CodePage::Windows1252) {
        // Remembered so that a document naming many unknown code pages opens each only once.
        m_unknownCodePages.insert(number);
        return this->codePage(CodePage::Windows1252);
    }
    return *m_codePages.emplace(number, std::move(codePage)).first->second;
}

RunFormat DocumentReader::currentRunFormat() const
{
    const CharacterState &character = m_state.character;
    const bool associated = character.rightToLeft || character.characterClass != CharacterClass::Low;
    RunFormat format;
    format.font = visibleFont();
    format.size = associated && character.associatedSize > 0 ? character.associatedSize : character.size;
    format.bold = character.bold;
    format.italic = character.italic;
    format.underline = character.underline;
    format.strike = character.strike;
    if (character.color > 0 && static_cast<std::size_t>(character.color) < m_colors.size() &&
        m_colors[static_cast<std::size_t>(character.color)].isValid())
        format.color = character.color;
    return format;
}

const QTextCharFormat &DocumentReader::charFormat(const RunFormat &run)
{
    constexpr std::size_t maxCachedFormats = 16;
    for (const auto &[cachedRun, format] : m_formatCache) {
        if (cachedRun == run)
            return format;
    }
    if (m_formatCache.size() >= maxCachedFormats)
        m_formatCache.clear();
    return m_formatCache.emplace_back(run, toCharFormat(run)).second;
}

QTextCharFormat DocumentReader::toCharFormat(const RunFormat &run) const
{
    QTextCharFormat format = m_baseFormat;
    if (run.font >= 0) {
        const QString family = m_fonts.value(run.font).name.trimmed();
        if (!family.isEmpty())
            format.setFontFamilies({family});
    }
    if (run.size > 0)
        format.setFontPointSize(run.size / 2.0);
    if (run.bold >= 0)
        format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    if (run.italic >= 0)
        format.setFontItalic(run.italic);
    if (run.underline >= 0)
        format.setFontUnderline(run.underline);
    if (run.strike >= 0)
        format.setFontStrikeOut(run.strike);
    if (run.color >= 0)
        format.setForeground(m_colors[static_cast<std::size_t>(run.color)]);
    return format;
}

} // namespace

bool isRtfDocument(QStringView value)
{
    return value.startsWith(u"{\\rtf");
}

void insertDocument(QTextCursor &cursor, QByteArrayView rtf)
{
    if (cursor.isNull())
        return;
    Tokenizer tokenizer(rtf);
    DocumentReader(cursor, tokenizer).read();
}

void insertDocument(QTextCursor &cursor, QStringView rtf)
{
    if (cursor.isNull())
        return;
    Tokenizer tokenizer(rtf);
    DocumentReader(cursor, tokenizer).read();
}

} // namespace Rtf
