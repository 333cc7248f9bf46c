// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/model/reference_model.h"

#include <utility>

namespace Model {

namespace {

// The typewriter's letter block, in key order; the sixteen keys of the bottom row start blank.
const QString InitialLabels = QStringLiteral("qwertzuiopü+asdfghjklöä#<yxcvbnm,.-");

// Windows-1252 at bytes 0x80..0x9F as the code page's published table gives it; 0 where it leaves a
// byte undefined. 0xA0..0xFF are the Latin-1 characters of the same number.
constexpr char16_t Windows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Letters with a one-to-one case partner that maps back, from Unicode's case data, for every cased
// character the test's texts use. Everything else keeps its case: ß, µ, ı, İ, ǅ among them.
struct CasePair
{
    char32_t lower;
    char32_t upper;
};

const QList<CasePair> &casePairs()
{
    static const QList<CasePair> pairs = [] {
        QList<CasePair> result;
        for (char32_t c = U'a'; c <= U'z'; ++c)
            result.append({c, c - 0x20});
        for (char32_t c = 0xE0; c <= 0xFE; ++c) {
            if (c != 0xF7) // ÷ has no case; × and ÷ sit where the pairs would be
                result.append({c, c - 0x20});
        }
        result.append({0xFF, 0x178});      // ÿ Ÿ
        result.append({0x161, 0x160});     // š Š
        result.append({0x153, 0x152});     // œ Œ
        result.append({0x17E, 0x17D});     // ž Ž
        result.append({0x192, 0x191});     // ƒ Ƒ
        result.append({0x3C9, 0x3A9});     // ω Ω
        result.append({0x10428, 0x10400}); // Deseret 𐐨 𐐀, outside the BMP
        return result;
    }();
    return pairs;
}

QString mapCase(const QString &label, bool toUpper)
{
    QString result;
    result.reserve(label.size());
    for (qsizetype i = 0; i < label.size(); ++i) {
        char32_t c = label[i].unicode();
        const bool pair = label[i].isHighSurrogate() && i + 1 < label.size() && label[i + 1].isLowSurrogate();
        if (pair)
            c = QChar::surrogateToUcs4(label[i], label[i + 1]);
        for (const CasePair &casePair : casePairs()) {
            if (toUpper && c == casePair.lower) {
                c = casePair.upper;
                break;
            }
            if (!toUpper && c == casePair.upper) {
                c = casePair.lower;
                break;
            }
        }
        if (pair || QChar::requiresSurrogates(c)) {
            result.append(QChar::fromUcs4(c));
            i += pair ? 1 : 0;
        } else {
            result.append(QChar(char16_t(c)));
        }
    }
    return result;
}

} // namespace

State initialState(const QString &keyFontFamily, double keyFontSize)
{
    State state;
    for (int key = 0; key < KeyCount; ++key)
        state.labels.append(key < InitialLabels.size() ? InitialLabels.mid(key, 1) : QString());
    state.keyFontFamily = keyFontFamily;
    state.keyFontSize = keyFontSize;
    return state;
}

QString listEntry(int code)
{
    if (code < 0x20)
        return QChar(char16_t(0x2400 + code)); // the control pictures ␀ … ␟
    if (code == 0x7F)
        return QChar(char16_t(0x2421)); // ␡
    if (code >= 0x80 && code < 0xA0) {
        const char16_t character = Windows1252High[code - 0x80];
        return QChar(character ? character : char16_t(0xFFFD));
    }
    return QChar(char16_t(code));
}

QString toUpper(const QString &label)
{
    return mapCase(label, true);
}

QString toLower(const QString &label)
{
    return mapCase(label, false);
}

bool isRtfDocument(const QString &label)
{
    return label.startsWith(QStringLiteral("{\\rtf"));
}

const QList<RtfSample> &rtfSamples()
{
    static const QList<RtfSample> samples = {
        {"formatted",
         QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\b fett} und "
                        "{\\i kursiv}\\par {\\f1\\fs40 gro\\'df}}"),
         QStringLiteral("fett und kursiv\ngroß")},
        {"code page and unicode",
         QStringLiteral("{\\rtf1\\ansi\\ansicpg1252 Gr\\'fc\\'dfe \\u8364? \\u-10179?\\u-8704?}"),
         QStringLiteral("Grüße € 😀")},
        {"shift-jis font", QStringLiteral("{\\rtf1{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}\\f0 \\'93\\'fa}"),
         QStringLiteral("日")},
        {"paragraphs, line and tab", QStringLiteral("{\\rtf1 x\\par\\par y\\line z\\tab w}"),
         QStringLiteral("x\n\ny\u2028z\tw")},
        {"last paragraph mark ends the text", QStringLiteral("{\\rtf1 a\\par}"), QStringLiteral("a")},
        {"unterminated groups", QStringLiteral("{\\rtf1 abc{\\b def"), QStringLiteral("abcdef")},
        {"bare header", QStringLiteral("{\\rtf"), QString()},
        {"20,000 groups deep", QStringLiteral("{\\rtf1 a") + QString(20000, u'{') + u'b', QStringLiteral("ab")},
        {"bin past the end", QStringLiteral("{\\rtf1 a\\bin999999999 bcd}"), QStringLiteral("a")},
        {"unicode out of range", QStringLiteral("{\\rtf1 \\u99999999?x\\u-99999?y}"), QStringLiteral("\uFFFDx\uFFFDy")},
        {"lone surrogate", QStringLiteral("{\\rtf1 \\u55357?}"), QStringLiteral("\uFFFD")},
        {"escaped controls", QStringLiteral("{\\rtf1 \\'00x\\'01\\u0?y}"), QStringLiteral("xy")},
        {"huge size and font index", QStringLiteral("{\\rtf1\\fs2147483647\\f99999999 gro\\'df}"),
         QStringLiteral("groß")},
        {"field naming a file",
         QStringLiteral("{\\rtf1 {\\field{\\*\\fldinst INCLUDEPICTURE \"file:///etc/passwd\" \\\\d}"
                        "{\\fldrslt Bild}}}"),
         QStringLiteral("Bild")},
        {"field including a text file",
         QStringLiteral("{\\rtf1 {\\field{\\*\\fldinst {INCLUDETEXT \"/etc/hostname\"}}"
                        "{\\fldrslt}}x}"),
         QStringLiteral("x")},
        {"hyperlink",
         QStringLiteral("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"https://example.org/\"}{\\fldrslt Link}}}"),
         QStringLiteral("Link")},
        {"picture and object",
         QStringLiteral("{\\rtf1 a{\\pict\\pngblip 89504e470d0a}b{\\object\\objemb{\\*\\objdata 0102}"
                        "{\\result c}}d}"),
         QStringLiteral("abd")},
    };
    return samples;
}

std::optional<QString> typedText(const QString &label)
{
    if (!isRtfDocument(label))
        return documentText(label);
    for (const RtfSample &sample : rtfSamples()) {
        if (sample.rtf == label)
            return sample.text;
    }
    return std::nullopt;
}

QString documentText(const QString &plain)
{
    QString result;
    result.reserve(plain.size());
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const QChar c = plain[i];
        if (c == u'\0')
            continue;
        if (c == u'\r') {
            if (i + 1 < plain.size() && plain[i + 1] == u'\n')
                ++i;
            result.append(u'\n');
        } else if (c == QChar::ParagraphSeparator) {
            result.append(u'\n');
        } else {
            result.append(c);
        }
    }
    return result;
}

QString copiedText(const QString &documentText)
{
    QString result;
    result.reserve(documentText.size());
    for (qsizetype i = 0; i < documentText.size(); ++i) {
        const QChar c = documentText[i];
        const bool pairStart =
            c.isHighSurrogate() && i + 1 < documentText.size() && documentText[i + 1].isLowSurrogate();
        if (pairStart) {
            result.append(c).append(documentText[i + 1]);
            ++i;
        } else if (c.isSurrogate()) {
            result.append(QChar(QChar::ReplacementCharacter)); // half a character is no text
        } else if (c == QChar::LineSeparator) {
            result.append(u'\n');
        } else if (c.unicode() >= 0x20 || c == u'\t' || c == u'\n') {
            result.append(c); // other control characters carry no text to other programs
        }
    }
    return result;
}

int previousPosition(const QString &text, int position)
{
    if (position <= 0)
        return 0;
    if (position >= 2 && text[position - 1].isLowSurrogate() && text[position - 2].isHighSurrogate())
        return position - 2;
    return position - 1;
}

int nextPosition(const QString &text, int position)
{
    if (position >= text.size())
        return int(text.size());
    if (position + 1 < text.size() && text[position].isHighSurrogate() && text[position + 1].isLowSurrogate())
        return position + 2;
    return position + 1;
}

void replaceSelection(State &state, const QString &inserted)
{
    const int start = state.selectionStart();
    state.text.replace(start, state.selectionEnd() - start, inserted);
    state.position = state.anchor = start + int(inserted.size());
}

namespace {

/// The code point that ends at `end` in text, and where it starts.
std::pair<char32_t, int> codePointBefore(const QString &text, int end)
{
    if (end >= 2 && text[end - 1].isLowSurrogate() && text[end - 2].isHighSurrogate())
        return {QChar::surrogateToUcs4(text[end - 2], text[end - 1]), end - 2};
    return {text[end - 1].unicode(), end - 1};
}

} // namespace

QString wordBeingWritten(const State &state)
{
    const int end = state.selectionStart();
    int start = end;
    while (start > 0) {
        const auto [codePoint, at] = codePointBefore(state.text, start);
        if (!QChar::isLetter(codePoint))
            break;
        start = at;
    }
    return state.text.mid(start, end - start);
}

std::optional<QString> suggestionProblem(const QString &word, const QString &typed)
{
    const QList<uint> letters = word.toUcs4();
    const QList<uint> typedLetters = typed.toUcs4();
    if (letters.isEmpty())
        return QStringLiteral("an empty word");
    for (const uint letter : letters) {
        if (!QChar::isLetter(char32_t(letter)))
            return QStringLiteral("a character that is no letter");
    }
    if (letters.size() < typedLetters.size())
        return QStringLiteral("a word shorter than the letters typed");
    for (qsizetype index = 0; index < typedLetters.size(); ++index) {
        // Case-blind, letter by letter: ä and a differ, ß is no ss.
        const char32_t shown = letters[index], wanted = typedLetters[index];
        if (QChar::toCaseFolded(shown) != QChar::toCaseFolded(wanted))
            return QStringLiteral("a word that does not begin with the letters typed");
        if (QChar::isUpper(wanted) && !QChar::isUpper(shown))
            return QStringLiteral("a word that loses a capital typed");
    }
    return std::nullopt;
}

void writeSuggestion(State &state, const QString &word)
{
    const int wordStart = state.selectionStart() - int(wordBeingWritten(state).size());
    const int end = state.selectionEnd();
    state.text.replace(wordStart, end - wordStart, word + u' ');
    state.anchor = state.position = wordStart + int(word.size()) + 1;
}

bool movesSuggestionSpace(const State &state, const QString &label)
{
    static const QString marks = QStringLiteral(",.!?:;");
    return label.size() == 1 && marks.contains(label) && state.suggestionSpaceEnd >= 1
        && state.anchor == state.suggestionSpaceEnd && state.position == state.suggestionSpaceEnd
        && state.text[state.position - 1] == u' ';
}

} // namespace Model
