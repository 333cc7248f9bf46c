// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/rtf/rtf_keywords.h"

#include "core/code_page.h"

#include <algorithm>
#include <array>

namespace Rtf {

namespace {

// One row of the keyword table: the letters of a control word, as Token::word holds them, and what
// the reader does with that word.
struct Entry
{
    std::string_view word;
    KeywordInfo info;
};

// The reader switches the current group's destination to Skip, so the rest of that group is
// dropped.
constexpr Entry skip(std::string_view word)
{
    return {word, {Keyword::SkipDestination}};
}
// A keyword that carries no data beyond its kind; any parameter comes from the token.
constexpr Entry word(std::string_view word, Keyword keyword)
{
    return {word, {keyword}};
}
// The word stands for one UTF-16 unit, which the reader emits as text. For example, "emdash" gives
// U+2014.
constexpr Entry character(std::string_view word, char16_t character)
{
    return {word, {Keyword::Character, character}};
}
constexpr Entry underline(std::string_view word, Underline kind)
{
    return {word, {Keyword::Underline, 0, kind}};
}
// \ansi, \mac, \pc and \pca name the document's code page through the word itself. \ansicpg
// carries the code page in its parameter instead.
constexpr Entry codePage(std::string_view word, quint16 number)
{
    return {word, {Keyword::DocumentCodePage, 0, Underline::None, number}};
}

// Sorted by word for the binary search; the static_assert below keeps it that way.
constexpr std::array entries{
    word("af", Keyword::AssociatedFont),
    word("afs", Keyword::AssociatedFontSize),
    skip("aftncn"),
    skip("aftnsep"),
    skip("aftnsepc"),
    skip("annotation"),
    codePage("ansi", CodePage::Windows1252),
    word("ansicpg", Keyword::AnsiCodePage),
    skip("atnauthor"),
    skip("atndate"),
    skip("atnicn"),
    skip("atnid"),
    skip("atnparent"),
    skip("atnref"),
    skip("atntime"),
    skip("author"),
    word("b", Keyword::Bold),
    skip("bkmkend"),
    skip("bkmkstart"),
    word("blue", Keyword::Blue),
    character("bullet", u'\u2022'),
    skip("buptim"),
    word("caps", Keyword::Caps),
    word("cb", Keyword::CharacterBackground),
    word("cell", Keyword::Paragraph),
    word("cf", Keyword::Color),
    word("chcbpat", Keyword::Shading),
    word("colortbl", Keyword::ColorTable),
    skip("comment"),
    word("cpg", Keyword::FontCodePage),
    skip("creatim"),
    skip("datafield"),
    skip("datastore"),
    word("dbch", Keyword::DoubleByte),
    word("deff", Keyword::DefaultFont),
    word("dn", Keyword::Down),
    skip("doccomm"),
    character("emdash", u'\u2014'),
    character("emspace", u'\u2003'),
    character("endash", u'\u2013'),
    character("enspace", u'\u2002'),
    word("expnd", Keyword::ExpandQuarterPoints),
    word("expndtw", Keyword::ExpandTwips),
    word("f", Keyword::Font),
    skip("fchars"),
    word("fcharset", Keyword::Charset),
    word("fi", Keyword::FirstLineIndent),
    skip("filetbl"),
    skip("fldinst"),
    word("fonttbl", Keyword::FontTable),
    skip("footer"),
    skip("footerf"),
    skip("footerl"),
    skip("footerr"),
    skip("footnote"),
    word("fs", Keyword::FontSize),
    skip("ftncn"),
    skip("ftnsep"),
    skip("ftnsepc"),
    skip("generator"),
    word("green", Keyword::Green),
    skip("header"),
    skip("headerf"),
    skip("headerl"),
    skip("headerr"),
    word("hich", Keyword::HighAnsi),
    word("highlight", Keyword::Highlight),
    word("i", Keyword::Italic),
    skip("info"),
    skip("keywords"),
    skip("lchars"),
    character("ldblquote", u'\u201C'),
    word("li", Keyword::LeftIndent),
    word("lin", Keyword::LeftIndent),
    character("line", u'\u2028'),
    skip("listoverridetable"),
    skip("listtable"),
    skip("listtext"),
    word("loch", Keyword::LowAnsi),
    character("lquote", u'\u2018'),
    word("ltrch", Keyword::LeftToRight),
    character("ltrmark", u'\u200E'),
    codePage("mac", 10000),
    skip("nonshppict"),
    word("nosupersub", Keyword::NoSuperscriptOrSubscript),
    skip("objdata"),
    skip("object"),
    skip("operator"),
    word("page", Keyword::Paragraph),
    word("par", Keyword::Paragraph),
    word("pard", Keyword::ParagraphDefaults),
    skip("password"),
    codePage("pc", 437),
    codePage("pca", 850),
    skip("pgdsctbl"),
    skip("pict"),
    word("plain", Keyword::Plain),
    skip("pn"),
    skip("pntext"),
    skip("pntxta"),
    skip("pntxtb"),
    skip("printim"),
    word("qc", Keyword::AlignCenter),
    word("qj", Keyword::AlignJustify),
    word("ql", Keyword::AlignLeft),
    character("qmspace", u'\u2005'),
    word("qr", Keyword::AlignRight),
    character("rdblquote", u'\u201D'),
    word("red", Keyword::Red),
    skip("revtbl"),
    skip("revtim"),
    word("ri", Keyword::RightIndent),
    word("rin", Keyword::RightIndent),
    character("rquote", u'\u2019'),
    skip("rsidtbl"),
    word("rtlch", Keyword::RightToLeft),
    character("rtlmark", u'\u200F'),
    skip("rxe"),
    word("sa", Keyword::SpaceAfter),
    word("sb", Keyword::SpaceBefore),
    word("scaps", Keyword::SmallCaps),
    word("sect", Keyword::Paragraph),
    skip("shp"),
    skip("shppict"),
    word("sl", Keyword::LineSpacing),
    word("slmult", Keyword::LineSpacingMultiple),
    word("strike", Keyword::Strike),
    word("striked", Keyword::DoubleStrike),
    skip("stylesheet"),
    word("sub", Keyword::Subscript),
    skip("subject"),
    word("super", Keyword::Superscript),
    character("tab", u'\t'),
    skip("tc"),
    skip("template"),
    skip("themedata"),
    skip("title"),
    skip("txe"),
    word("u", Keyword::Unicode),
    word("uc", Keyword::UnicodeSkipCount),
    underline("ul", Underline::Single),
    underline("uld", Underline::Dotted),
    underline("uldash", Underline::Dash),
    underline("uldashd", Underline::DashDot),
    underline("uldashdd", Underline::DashDotDot),
    underline("uldb", Underline::Double),
    underline("ulhwave", Underline::HeavyWave),
    underline("ulldash", Underline::LongDash),
    word("ulnone", Keyword::UnderlineNone),
    underline("ulth", Underline::Thick),
    underline("ulthd", Underline::ThickDotted),
    underline("ulthdash", Underline::ThickDash),
    underline("ulthdashd", Underline::ThickDashDot),
    underline("ulthdashdd", Underline::ThickDashDotDot),
    underline("ulthldash", Underline::ThickLongDash),
    underline("ululdbwave", Underline::DoubleWave),
    underline("ulw", Underline::Words),
    underline("ulwave", Underline::Wave),
    word("up", Keyword::Up),
    word("v", Keyword::Hidden),
    skip("xe"),
    skip("xmlnstbl"),
    character("zwj", u'\u200D'),
    character("zwnj", u'\u200C'),
};

// The check runs at compile time, so a word added out of order breaks the build instead of making
// the binary search miss words. The order is byte order, so a word sorts before its own
// extensions: "b", then "bkmkend", then "blue".
static_assert(std::is_sorted(entries.begin(), entries.end(),
                             [](const Entry &a, const Entry &b) { return a.word < b.word; }));

} // namespace

// A binary search through the sorted table. Any word the table lacks returns a default
// KeywordInfo, whose Keyword::Unknown makes the reader ignore it.
KeywordInfo lookUpKeyword(std::string_view word)
{
    // lower_bound returns the first entry whose word is not less than the key. For an absent word,
    // that is where the word would go, which is why the next line checks for equality. Example:
    // "bo" sorts after "blue" and before "bullet", so the search lands on "bullet", and the
    // mismatch yields Unknown.
    const auto found = std::lower_bound(entries.begin(), entries.end(), word,
                                        [](const Entry &entry, std::string_view key) { return entry.word < key; });
    // The search reaches end() for a word that sorts after "zwnj", such as "zz".
    if (found == entries.end() || found->word != word)
        return {};
    return found->info;
}

KeywordInfo lookUpSymbol(char16_t symbol)
{
    switch (symbol) {
    // Escaped braces and the backslash stand for themselves as text.
    case u'\\':
    case u'{':
    case u'}':
        return {Keyword::Character, symbol};
    // \~ is a no-break space, \- an optional hyphen, and \_ a non-breaking hyphen.
    case u'~':
        return {Keyword::Character, u'\u00A0'};
    case u'-':
        return {Keyword::Character, u'\u00AD'};
    case u'_':
        return {Keyword::Character, u'\u2011'};
    // \* marks an ignorable destination, so it is treated like a destination the reader skips.
    case u'*':
        return {Keyword::SkipDestination};
    // Any other symbol is Unknown, and the reader ignores it.
    default:
        return {};
    }
}

} // namespace Rtf
