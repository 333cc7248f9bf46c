// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/model/graphemes.h"

#include <QList>

namespace Model {

namespace {

enum class Kind { Control, Extend, Joiner, RegionalIndicator, Pictographic, Other };

// The grapheme break property of the characters the model's texts hold: the code page's characters
// and the extra characters of actions.cpp. Written out from the Unicode Character Database
// (GraphemeBreakProperty.txt, emoji-data.txt) for those characters only.
Kind kindOf(char32_t c)
{
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || c == 0x2028 || c == 0x2029)
        return Kind::Control;
    if ((c >= 0x300 && c <= 0x36F) || c == 0xFE0F || (c >= 0x1F3FB && c <= 0x1F3FF))
        return Kind::Extend;
    if (c == 0x200D)
        return Kind::Joiner;
    if (c >= 0x1F1E6 && c <= 0x1F1FF)
        return Kind::RegionalIndicator;
    if (c == 0xA9 || c == 0xAE || c == 0x2122 || c == 0x2764 || (c >= 0x1F300 && c <= 0x1FAFF))
        return Kind::Pictographic;
    return Kind::Other;
}

struct CodePoint
{
    int position;
    Kind kind;
};

// The grapheme boundaries inside one paragraph, as positions in `text`: its start, every boundary
// between its characters, and its end.
QList<int> boundaries(const QString &text, int start, int end)
{
    QList<CodePoint> points;
    for (int position = start; position < end;) {
        char32_t c = text[position].unicode();
        int length = 1;
        if (position + 1 < end && text[position].isHighSurrogate() && text[position + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[position], text[position + 1]);
            length = 2;
        }
        points.append({position, kindOf(c)});
        position += length;
    }

    // Whether a joiner at `index` follows a pictograph and nothing but Extend after it.
    const auto joinsAPictograph = [&points](qsizetype index) {
        qsizetype before = index - 1;
        while (before >= 0 && points[before].kind == Kind::Extend)
            --before;
        return before >= 0 && points[before].kind == Kind::Pictographic;
    };

    QList<int> result{start};
    int regionalIndicatorsBefore = 0; // in the run that ends at the previous character
    for (qsizetype index = 1; index < points.size(); ++index) {
        const Kind before = points[index - 1].kind;
        const Kind after = points[index].kind;
        regionalIndicatorsBefore = before == Kind::RegionalIndicator ? regionalIndicatorsBefore + 1 : 0;

        bool joined = false;
        if (before == Kind::Control || after == Kind::Control)
            joined = false; // controls stand alone
        else if (after == Kind::Extend || after == Kind::Joiner)
            joined = true; // marks and joiners belong to what is before them
        else if (before == Kind::Joiner && after == Kind::Pictographic)
            joined = joinsAPictograph(index - 1); // an emoji sequence joined by ZWJ
        else if (before == Kind::RegionalIndicator && after == Kind::RegionalIndicator)
            joined = regionalIndicatorsBefore % 2 == 1; // flags are pairs
        if (!joined)
            result.append(points[index].position);
    }
    if (result.last() != end)
        result.append(end);
    return result;
}

int paragraphStart(const QString &text, int position)
{
    return position == 0 ? 0 : int(text.lastIndexOf(u'\n', position - 1)) + 1;
}

int paragraphEnd(const QString &text, int position)
{
    const qsizetype end = text.indexOf(u'\n', position);
    return end < 0 ? int(text.size()) : int(end);
}

} // namespace

int previousGraphemeBoundary(const QString &text, int position)
{
    if (position <= 0)
        return 0;
    const int start = paragraphStart(text, position);
    if (position == start)
        return position - 1; // the paragraph break before
    const QList<int> inParagraph = boundaries(text, start, paragraphEnd(text, position));
    int previous = start;
    for (const int boundary : inParagraph) {
        if (boundary >= position)
            break;
        previous = boundary;
    }
    return previous;
}

int nextGraphemeBoundary(const QString &text, int position)
{
    if (position >= text.size())
        return int(text.size());
    const int end = paragraphEnd(text, position);
    if (position == end)
        return position + 1; // the paragraph break after
    for (const int boundary : boundaries(text, paragraphStart(text, position), end)) {
        if (boundary > position)
            return boundary;
    }
    return end;
}

} // namespace Model
