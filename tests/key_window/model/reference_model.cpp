// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/model/reference_model.h"

#include "core/character_names.h"

#include <algorithm>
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
    // Both halves are full code points, so the Deseret pair outside the BMP fits like the others.
    char32_t lower;
    char32_t upper;
};

// Built once. mapCase searches the list in order and takes the first match.
const QList<CasePair> &casePairs()
{
    static const QList<CasePair> pairs = [] {
        QList<CasePair> result;
        // ASCII letters differ from their capitals by 0x20.
        for (char32_t c = U'a'; c <= U'z'; ++c)
            result.append({c, c - 0x20});
        // 0xE0 to 0xFE map to 0xC0 to 0xDE, so ü (0xFC) maps to Ü (0xDC). 0xDF is never an upper
        // here, so ß keeps its case.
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

// Turns one byte into a character. Bytes 0x80 to 0x9F go through the table, with undefined bytes
// giving U+FFFD. Every other byte gives the character of the same number. rtfText uses it for raw
// bytes and for \'hh escapes.
QChar windows1252(uchar byte)
{
    if (byte >= 0x80 && byte < 0xA0) {
        const char16_t character = Windows1252High[byte - 0x80];
        return QChar(character ? character : char16_t(QChar::ReplacementCharacter));
    }
    return QChar(char16_t(byte));
}

// Makes a run start at `at` and returns its index (the number of runs when `at` is the end).
qsizetype splitAt(QList<FormatRun> &runs, qsizetype at)
{
    // `start` is the offset of run `index`. Example: runs of lengths 4 and 5 with `at` = 6 become
    // runs of 4, 2 and 3, and the result is 2. An `at` that is already a boundary splits nothing.
    // An `at` at the total length or past it gives the number of runs.
    qsizetype start = 0;
    for (qsizetype index = 0; index < runs.size(); ++index) {
        if (start == at)
            return index;
        const qsizetype end = start + runs[index].length;
        if (at < end) {
            runs.insert(index + 1, FormatRun{end - at, runs[index].format});
            runs[index].length = at - start;
            return index + 1;
        }
        start = end;
    }
    return runs.size();
}

void replaceRuns(QList<FormatRun> &runs, qsizetype from, qsizetype length, const QList<FormatRun> &inserted)
{
    // The start is split first. The split at the end then inserts only after index `first`, so
    // `first` stays valid.
    const qsizetype first = splitAt(runs, from);
    const qsizetype last = splitAt(runs, from + length);
    runs.remove(first, last - first);
    for (qsizetype index = 0; index < inserted.size(); ++index)
        runs.insert(first + index, inserted[index]);
    // Rebuilding the list drops empty runs and joins neighbours with equal formats. This keeps the
    // rule that no run is empty and no two neighbours share a format.
    QList<FormatRun> merged;
    for (const FormatRun &run : std::as_const(runs)) {
        if (run.length == 0)
            continue;
        if (!merged.isEmpty() && merged.last().format == run.format)
            merged.last().length += run.length;
        else
            merged.append(run);
    }
    runs = merged;
}

// What shows nothing on a key: spaces, breaks, control and format characters.
bool showsNothing(char32_t c)
{
    // Spaces, the no-break space, the soft hyphen, line and paragraph separators, and every C0 and
    // C1 control.
    return c == U' ' || c == 0xA0 || c == 0xAD || c == 0x2028 || c == 0x2029 || c < 0x20 || (c >= 0x7F && c < 0xA0);
}

QString wordFor(char32_t c)
{
    // CR and LF both give "Zeilenumbruch". spoken joins CR LF into one before it gets here.
    switch (c) {
    case U' ':
        return QStringLiteral("Leerzeichen");
    case 0xA0:
        return QStringLiteral("geschütztes Leerzeichen");
    case U'\t':
        return QStringLiteral("Tabulator");
    case U'\n':
    case U'\r':
    case 0x2028:
    case 0x2029:
        return QStringLiteral("Zeilenumbruch");
    case 0xAD:
        return QStringLiteral("bedingter Trennstrich");
    default:
        return QStringLiteral("Steuerzeichen"); // control characters have no name of their own in Unicode
    }
}

// A lone punctuation mark or symbol is said by its German name. The names themselves are checked by
// tst_character_names; the model knows when one is said.
bool saidByName(char32_t c)
{
    // Letters and decimal digits are never said by name. Other characters are said by name only
    // when CharacterNames::german has one for them.
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
        return false;
    default:
        return !CharacterNames::german(c).isEmpty();
    }
}

// What a screen reader says for a pending label: its text, shortened to 100 characters, or a text of
// nothing visible in words, eight at most; a lone symbol by its name.
QString spoken(const QString &label)
{
    // A label that is one of the known RTF samples is spoken as its plain text. Any other label,
    // including RTF that matches no sample, is spoken as it stands.
    const RtfSample *sample = isRtfDocument(label) ? rtfSample(label) : nullptr;
    QString text = sample ? sample->text : label;
    // A text of exactly one code point with a name is said by that name before any cutting, so "&"
    // is spoken as its German name.
    if (const QList<uint> one = text.toUcs4(); one.size() == 1 && saidByName(one[0]))
        return CharacterNames::german(one[0]);
    bool cut = false;
    if (text.size() > 100) {
        // The text is cut to 100 code units, or to 99 when unit 99 starts a pair, so no pair is
        // split. A 150-unit text with a high half at index 99 keeps 99 units.
        text.truncate(text.at(99).isHighSurrogate() ? 99 : 100);
        cut = true;
    }
    const QString ellipsis = QStringLiteral("…");
    const QList<uint> characters = text.toUcs4(); // a lone surrogate counts as U+FFFD, which shows
    // If any character shows, the text is spoken as it is, with an ellipsis when it was cut.
    if (!std::all_of(characters.begin(), characters.end(), [](uint c) { return showsNothing(c); }))
        return cut ? text + ellipsis : text;
    if (text.isEmpty())
        return cut ? ellipsis : QString();
    QStringList words;
    // Each invisible character becomes a word, with CR LF counting as one, so "\r\n\t" gives
    // "Zeilenumbruch, Tabulator". Once eight words are made and characters remain, an ellipsis
    // takes the ninth place.
    for (qsizetype at = 0; at < characters.size(); ++at) {
        if (words.size() == 8) {
            words << ellipsis;
            break;
        }
        if (characters[at] == U'\r' && at + 1 < characters.size() && characters[at + 1] == U'\n')
            ++at;
        words << wordFor(characters[at]);
    }
    return words.join(QStringLiteral(", "));
}

QString mapCase(const QString &label, bool toUpper)
{
    QString result;
    result.reserve(label.size());
    for (qsizetype i = 0; i < label.size(); ++i) {
        // The label is walked by code point. A lone half stays as it is, because no pair matches
        // it.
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
        // Results outside the BMP, and characters that were pairs, are written as two units, and
        // `i` skips the low half already read. For example, 𐐨 becomes 𐐀, which is again a pair.
        if (pair || QChar::requiresSurrogates(c)) {
            result.append(QChar::fromUcs4(c));
            i += pair ? 1 : 0;
        } else {
            result.append(QChar(char16_t(c)));
        }
    }
    return result;
}

// What an RTF label states: on or off, or nothing (Unstated).
constexpr std::optional<bool> Unstated;
// Bold, Italic and Underlined are all `true`. The names only show which argument of stated() each
// one fills.
constexpr std::optional<bool> Bold = true;
constexpr std::optional<bool> Italic = true;
constexpr std::optional<bool> Underlined = true;
constexpr std::optional<bool> NotUnderlined = false;

// An empty `family` and a size of 0 leave those parts unchanged when the change is applied.
FormatChange stated(std::optional<bool> bold, std::optional<bool> italic = Unstated,
                    std::optional<bool> underline = Unstated, const QString &family = {}, double size = 0)
{
    FormatChange change;
    change.bold = bold;
    change.italic = italic;
    change.underline = underline;
    change.family = family;
    change.size = size;
    return change;
}

} // namespace

QString Format::describe() const
{
    // For example, a bold format with no family and size 0 gives "bold default family default
    // size".
    QStringList parts;
    if (bold)
        parts << QStringLiteral("bold");
    if (italic)
        parts << QStringLiteral("italic");
    if (underline)
        parts << QStringLiteral("underlined");
    parts << (family.isEmpty() ? QStringLiteral("default family") : family);
    parts << (size > 0 ? QStringLiteral("%1 pt").arg(size) : QStringLiteral("default size"));
    return parts.join(u' ');
}

Format FormatChange::appliedTo(Format format) const
{
    // An unstated flag keeps the format's own value. An empty family or a size of 0 or less keeps
    // them too.
    format.bold = bold.value_or(format.bold);
    format.italic = italic.value_or(format.italic);
    format.underline = underline.value_or(format.underline);
    if (!family.isEmpty())
        format.family = family;
    if (size > 0)
        format.size = size;
    return format;
}

State initialState(const QString &keyFontFamily, double keyFontSize)
{
    State state;
    // The 35 characters of InitialLabels label keys 0 to 34, one each. Every later key starts with
    // an empty label.
    for (int key = 0; key < KeyCount; ++key)
        state.labels.append(key < InitialLabels.size() ? InitialLabels.mid(key, 1) : QString());
    state.keyFontFamily = keyFontFamily;
    state.keyFontSize = keyFontSize;
    return state;
}

void restart(State &state)
{
    // Text, formats, labels and key font survive a restart. The pending caption and the suggestion
    // space do not, and the caret lands at the end of the selection as it was, with the editor
    // shown.
    state.pendingCaption.clear();
    // selectionEnd is read before anchor and position are changed, so both take the old end.
    state.anchor = state.position = state.selectionEnd();
    state.editorShown = true;
    state.suggestionSpaceEnd = -1;
}

QString listEntry(int code)
{
    // Covers all 256 codes. For example, 0x0A gives U+240A.
    if (code < 0x20)
        return QChar(char16_t(0x2400 + code)); // the control pictures ␀ … ␟
    if (code == 0x7F)
        return QChar(char16_t(0x2421)); // ␡
    // The same table as windows1252, with undefined codes giving U+FFFD.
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
    // A prefix check only, so even a bare "{\rtf" counts as a document.
    return label.startsWith(QStringLiteral("{\\rtf"));
}

const QList<RtfSample> &rtfSamples()
{
    // Each sample has a name, its RTF, the plain text it yields, and runs of (length, change) in
    // code units from the text's start. Text past the stated runs takes the base format in
    // typeRtfSample. In "formatted", the runs 4, 5, 6 and 5 cover "fett", " und ", "kursiv" and
    // "\ngroß", all 20 units.
    static const QList<RtfSample> samples = {
        // \deff0 makes Arial the font of text that names none; a paragraph mark takes the format of the
        // paragraph's text that follows it.
        {"formatted",
         QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\b fett} und "
                        "{\\i kursiv}\\par {\\f1\\fs40 gro\\'df}}"),
         QStringLiteral("fett und kursiv\ngroß"),
         {{4, stated(Bold, Unstated, Unstated, QStringLiteral("Arial"))},
          {5, stated(Unstated, Unstated, Unstated, QStringLiteral("Arial"))},
          {6, stated(Unstated, Italic, Unstated, QStringLiteral("Arial"))},
          {5, stated(Unstated, Unstated, Unstated, QStringLiteral("Courier New"), 20)}}},
        {"underlined and combined",
         QStringLiteral("{\\rtf1 {\\ul unter}strichen, {\\b\\i\\ul alles {\\ul0 ohne}}}"),
         QStringLiteral("unterstrichen, alles ohne"),
         {{5, stated(Unstated, Unstated, Underlined)},
          {10, {}},
          {6, stated(Bold, Italic, Underlined)},
          {4, stated(Bold, Italic, NotUnderlined)}}},
        {"code page and unicode",
         QStringLiteral("{\\rtf1\\ansi\\ansicpg1252 Gr\\'fc\\'dfe \\u8364? \\u-10179?\\u-8704?}"),
         QStringLiteral("Grüße € 😀")},
        {"shift-jis font",
         QStringLiteral("{\\rtf1{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}\\f0 \\'93\\'fa}"),
         QStringLiteral("日"),
         {{1, stated(Unstated, Unstated, Unstated, QStringLiteral("MS Mincho"))}}},
        {"paragraphs, line and tab", QStringLiteral("{\\rtf1 x\\par\\par y\\line z\\tab w}"),
         QStringLiteral("x\n\ny\u2028z\tw")},
        {"last paragraph mark ends the text", QStringLiteral("{\\rtf1 a\\par}"), QStringLiteral("a")},
        // Paragraph formats change no text and no character format.
        {"paragraph formats",
         QStringLiteral("{\\rtf1\\pard\\qc zentriert\\par\\pard\\li720\\fi-360\\sb120\\sa240 einger\\'fcckt\\par"
                        "\\pard\\qr\\sl360\\slmult1 rechts}"),
         QStringLiteral("zentriert\neingerückt\nrechts")},
        {"paragraph formats, empty paragraphs and bold",
         QStringLiteral("{\\rtf1\\pard\\qj{\\b fett}\\par\\par\\pard\\ri300\\sl-280\\slmult0 x\\par}"),
         QStringLiteral("fett\n\nx"),
         {{4, stated(Bold)}}},
        {"paragraph formats beyond every limit",
         QStringLiteral("{\\rtf1\\li-99999\\fi99999999\\sb-5\\sl-2147483647\\qc x\\par y}"), QStringLiteral("x\ny")},
        {"unterminated groups",
         QStringLiteral("{\\rtf1 abc{\\b def"),
         QStringLiteral("abcdef"),
         {{3, {}}, {3, stated(Bold)}}},
        {"bare header", QStringLiteral("{\\rtf"), QString()},
        {"20,000 groups deep", QStringLiteral("{\\rtf1 a") + QString(20000, u'{') + u'b', QStringLiteral("ab")},
        {"bin past the end", QStringLiteral("{\\rtf1 a\\bin999999999 bcd}"), QStringLiteral("a")},
        {"unicode out of range", QStringLiteral("{\\rtf1 \\u99999999?x\\u-99999?y}"), QStringLiteral("\uFFFDx\uFFFDy")},
        {"lone surrogate", QStringLiteral("{\\rtf1 \\u55357?}"), QStringLiteral("\uFFFD")},
        {"escaped controls", QStringLiteral("{\\rtf1 \\'00x\\'01\\u0?y}"), QStringLiteral("xy")},
        // Word's largest size is 1638 points; a font the table lacks is none.
        {"huge size and font index",
         QStringLiteral("{\\rtf1\\fs2147483647\\f99999999 gro\\'df}"),
         QStringLiteral("groß"),
         {{4, stated(Unstated, Unstated, Unstated, QString(), 1638)}}},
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

// Only a label equal to a sample's whole RTF matches. The pointer points into the static list, so
// it stays valid for the program's life. The result is nullptr when no sample matches.
const RtfSample *rtfSample(const QString &label)
{
    for (const RtfSample &sample : rtfSamples()) {
        if (sample.rtf == label)
            return &sample;
    }
    return nullptr;
}

QString documentText(const QString &plain)
{
    QString result;
    result.reserve(plain.size());
    // Pasted plain text as the document holds it: NUL is dropped, and CR LF, a lone CR and U+2029
    // each become '\n'. "eins\r\nzwei\r" becomes "eins\nzwei\n".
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
    // The reverse direction, what other programs receive: pairs stay, U+2028 becomes '\n', and
    // controls other than tab and newline are dropped.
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

QString reassignDescription(const QString &pendingCaption)
{
    // With a caption pending, the description quotes it as a screen reader would say it, through
    // spoken.
    if (pendingCaption.isEmpty())
        return QStringLiteral("Nichts vorgemerkt. Merkt den Text aus dem Feld Zeichen für die nächste angeklickte "
                              "Taste vor");
    return QStringLiteral("Vorgemerkt ist %1. Die nächste angeklickte Taste erhält diese Beschriftung")
        .arg(spoken(pendingCaption));
}

Format formatAt(const State &state, qsizetype index)
{
    // An index past all runs gives a default Format.
    qsizetype start = 0;
    for (const FormatRun &run : state.formats) {
        if (index < start + run.length)
            return run.format;
        start += run.length;
    }
    return {};
}

Format formatBefore(const State &state, int position)
{
    const QString &text = state.text;
    // At the start of a paragraph that has text, the format is that of its first character. At
    // position 0 of an empty first paragraph, it is firstParagraphFormat. Everywhere else, it is
    // the format of the character before, which may be a '\n'.
    const bool paragraphStart = position == 0 || text[position - 1] == u'\n';
    const bool paragraphHasText = position < text.size() && text[position] != u'\n';
    if (paragraphStart && paragraphHasText)
        return formatAt(state, position);
    if (position == 0)
        return state.firstParagraphFormat;
    return formatAt(state, position - 1);
}

Format insertedFormat(const State &state, int position)
{
    const bool paragraphStart = position == 0 || state.text[position - 1] == u'\n';
    // At the start of a later paragraph, the lookup moves onto the break before it. For "ab\ncd",
    // position 3 asks formatBefore(2), which gives the format of 'b'. For "\ncd", position 1 asks
    // formatBefore(0), which gives firstParagraphFormat.
    return formatBefore(state, paragraphStart && position > 0 ? position - 1 : position);
}

namespace {

// Inserts at the caret, with nothing selected.
void insertRuns(State &state, const QString &inserted, const QList<FormatRun> &runs)
{
    // Nothing may be selected, and the lengths of the runs must add up to the inserted size.
    // Afterwards the caret sits just after the insertion.
    const int start = state.position;
    state.text.insert(start, inserted);
    replaceRuns(state.formats, start, 0, runs);
    state.position = state.anchor = start + int(inserted.size());
}

void removeSelection(State &state)
{
    // Removing the text leaves anchor and position unchanged, so selectionEnd still measures the
    // same range for the runs.
    const int start = state.selectionStart();
    state.text.remove(start, state.selectionEnd() - start);
    replaceRuns(state.formats, start, state.selectionEnd() - start, {});
    state.position = state.anchor = start;
}

/// The code point that ends at `end` in text, and where it starts.
std::pair<char32_t, int> codePointBefore(const QString &text, int end)
{
    // `end` must be at least 1. A pair ending at `end` is read as one code point.
    if (end >= 2 && text[end - 1].isLowSurrogate() && text[end - 2].isHighSurrogate())
        return {QChar::surrogateToUcs4(text[end - 2], text[end - 1]), end - 2};
    return {text[end - 1].unicode(), end - 1};
}

} // namespace

void replaceSelection(State &state, const QString &inserted, const std::optional<Format> &format)
{
    removeSelection(state);
    // The format is taken after the selection is gone, so it comes from the characters that remain
    // around the caret.
    const Format inFormat = format ? *format : insertedFormat(state, state.position);
    insertRuns(state, inserted, {{inserted.size(), inFormat}});
}

void typeRtfSample(State &state, const RtfSample &sample)
{
    removeSelection(state);
    const Format base = insertedFormat(state, state.position);
    QList<FormatRun> runs;
    qsizetype stated = 0;
    // Stated runs come first, in order. Whatever the sample text has beyond them gets the base
    // format. For "formatted", the rest is 0 long and the merge drops it.
    for (const auto &[length, change] : sample.formats) {
        runs.append({length, change.appliedTo(base)});
        stated += length;
    }
    runs.append({sample.text.size() - stated, base});
    insertRuns(state, sample.text, runs);
}

void chooseFont(State &state, const QString &family, double size)
{
    // An empty document first gets a space, so that there is a run to carry the font.
    if (state.text.isEmpty())
        replaceSelection(state, QStringLiteral(" "));
    // The family is always set. A size of 0 keeps each run's own size.
    const auto choose = [&](Format &format) {
        format.family = family;
        if (size > 0)
            format.size = size;
    };
    for (FormatRun &run : state.formats)
        choose(run.format);
    choose(state.firstParagraphFormat);
    // Nothing is inserted here. This only re-merges runs whose formats the font made equal.
    replaceRuns(state.formats, 0, 0, {});
    state.anchor = state.position = int(state.text.size());
}

QString rtfText(QByteArrayView rtf)
{
    struct Group
    {
        bool skipped = false;
        int fallbackLength = 1;
    };
    // The outer group is never removed, so an unmatched closing brace cannot empty the stack.
    QList<Group> groups{Group{}};
    QString text;
    int fallbackLeft = 0; // characters of a \uN's fallback still to skip
    const auto put = [&](QChar character) {
        // Fallback characters are counted off before the skip check, so they are used up even
        // inside skipped groups.
        if (fallbackLeft > 0)
            --fallbackLeft;
        else if (!groups.last().skipped)
            text.append(character);
    };
    const auto isLetter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    };
    const auto isDigit = [](char c) {
        return c >= '0' && c <= '9';
    };
    for (qsizetype at = 0; at < rtf.size();) {
        const char c = rtf[at];
        if (c == '{') {
            groups.append(groups.last());
            ++at;
        } else if (c == '}') {
            // A closing brace with no matching open group does nothing.
            if (groups.size() > 1)
                groups.removeLast();
            ++at;
        } else if (c == '\r' || c == '\n') {
            // Raw line breaks in RTF carry no text.
            ++at;
        } else if (c != '\\') {
            put(windows1252(uchar(c)));
            ++at;
        } else if (at + 1 < rtf.size() && isLetter(rtf[at + 1])) {
            qsizetype end = at + 1;
            while (end < rtf.size() && isLetter(rtf[end]))
                ++end;
            const QByteArrayView word = rtf.sliced(at + 1, end - at - 1);
            const qsizetype numberStart = end;
            // An optional minus sign followed by digits. A minus with no digits gives no number.
            if (end < rtf.size() && rtf[end] == '-')
                ++end;
            while (end < rtf.size() && isDigit(rtf[end]))
                ++end;
            const bool hasNumber = end > numberStart && isDigit(rtf[end - 1]);
            // A number too large for long long fails to convert and gives 0.
            const long long number = hasNumber ? rtf.sliced(numberStart, end - numberStart).toLongLong() : 0;
            // One space after a control word is its delimiter and is dropped.
            if (end < rtf.size() && rtf[end] == ' ')
                ++end;
            at = end;
            if (word == "par") {
                put(u'\n');
            } else if (word == "line") {
                put(QChar::LineSeparator);
            } else if (word == "tab") {
                put(u'\t');
            } else if (word == "uc") {
                groups.last().fallbackLength = int(number);
            } else if (word == "u") {
                put(QChar(char16_t(number < 0 ? number + 0x10000 : number)));
                fallbackLeft = groups.last().fallbackLength;
            } else if (word == "fonttbl" || word == "colortbl" || word == "stylesheet" || word == "info" ||
                       word == "pict" || word == "object") {
                // These destinations hold no text, so their whole group is skipped.
                groups.last().skipped = true;
            }
        } else if (at + 3 < rtf.size() && rtf[at + 1] == '\'') {
            // Two hex digits are turned into a character through windows1252, so \'fc gives ü.
            // This needs both digits to be present.
            put(windows1252(uchar(rtf.sliced(at + 2, 2).toUInt(nullptr, 16))));
            at += 4;
        } else if (at + 1 < rtf.size() && rtf[at + 1] == '*') {
            // \* marks the group as one to skip.
            groups.last().skipped = true;
            at += 2;
        } else if (at + 1 < rtf.size()) {
            const char symbol = rtf[at + 1];
            // Escaped backslashes and braces are kept. Every other two-byte control symbol is
            // dropped.
            if (symbol == '\\' || symbol == '{' || symbol == '}')
                put(QChar(char16_t(symbol)));
            at += 2;
        } else {
            // A backslash at the very end is dropped.
            ++at;
        }
    }
    // A paragraph mark ends a paragraph; after the last one no paragraph begins.
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

QString copiedRtfText(const QString &documentText)
{
    QString text = documentText;
    // Drops controls below 0x20 other than tab and newline. Unlike copiedText, it keeps lone
    // halves and U+2028.
    text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\n'; });
    return text;
}

QString wordBeingWritten(const State &state)
{
    // Moves back from the start of the selection one code point at a time, as long as each is a
    // letter.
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
    // The checks run in order and the first failure is returned. std::nullopt means the word is
    // acceptable. With typed "Ha", the word "haus" fails as losing a capital. With typed "ha", the
    // word "Haus" passes.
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
    // The letters before the caret are counted before the selection is removed.
    const int letters = int(wordBeingWritten(state).size());
    removeSelection(state);
    // The format a key typing here would give, taken before the letters go.
    const Format format = insertedFormat(state, state.position);
    // A caret inside a word: the rest of the word goes too, and a space behind it is the suggestion's.
    int end = state.position;
    // The rest of the word and one space after it are taken only when letters were typed. For
    // "Hau|s da" with the word "Haus", `end` moves to 5, the range 0 to 5 becomes "Haus ", and the
    // caret lands at 5.
    if (letters > 0) {
        while (end < state.text.size()) {
            // Reads the code point that starts at `end`. value(0) gives 0, which is no letter, at
            // the end of the text.
            const char32_t codePoint = QStringView(state.text).mid(end).toUcs4().value(0);
            if (!QChar::isLetter(codePoint))
                break;
            end += QChar::requiresSurrogates(codePoint) ? 2 : 1;
        }
        if (end < state.text.size() && state.text[end] == u' ')
            ++end;
    }
    // The replaced range runs from the start of the typed letters to `end`.
    state.anchor = state.position - letters;
    state.position = end;
    replaceSelection(state, word + u' ', format);
}

bool movesSuggestionSpace(const State &state, const QString &label)
{
    static const QString marks = QStringLiteral(",.!?:;");
    // A single mark counts only with nothing selected, the caret exactly at suggestionSpaceEnd,
    // and a space just before it. The check for at least 1 keeps the index `position - 1` in
    // range.
    return label.size() == 1 && marks.contains(label) && state.suggestionSpaceEnd >= 1 &&
           state.anchor == state.suggestionSpaceEnd && state.position == state.suggestionSpaceEnd &&
           state.text[state.position - 1] == u' ';
}

} // namespace Model
