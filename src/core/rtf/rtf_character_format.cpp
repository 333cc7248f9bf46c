// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/rtf/rtf_character_format.h"

#include "core/twips.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTextCharFormat>

#include <array>
#include <cmath>

namespace Rtf {

namespace {

// Pairs a kind's RTF control word with the Qt style that draws it.
struct UnderlineInfo
{
    std::string_view controlWord;
    QTextCharFormat::UnderlineStyle drawn;
};

// Indexed by Underline; the kinds Qt cannot draw show as the nearest style it can.
constexpr std::array<UnderlineInfo, UnderlineKinds> underlines{{
    {"ulnone", QTextCharFormat::NoUnderline},
    {"ul", QTextCharFormat::SingleUnderline},
    {"uld", QTextCharFormat::DotLine},
    {"uldash", QTextCharFormat::DashUnderline},
    {"uldashd", QTextCharFormat::DashDotLine},
    {"uldashdd", QTextCharFormat::DashDotDotLine},
    {"ulwave", QTextCharFormat::WaveUnderline},
    {"uldb", QTextCharFormat::SingleUnderline},
    {"ulth", QTextCharFormat::SingleUnderline},
    {"ulw", QTextCharFormat::SingleUnderline},
    {"ulthd", QTextCharFormat::DotLine},
    {"ulthdash", QTextCharFormat::DashUnderline},
    {"ulthdashd", QTextCharFormat::DashDotLine},
    {"ulthdashdd", QTextCharFormat::DashDotDotLine},
    {"ulldash", QTextCharFormat::DashUnderline},
    {"ulthldash", QTextCharFormat::DashUnderline},
    {"ulhwave", QTextCharFormat::WaveUnderline},
    {"ululdbwave", QTextCharFormat::WaveUnderline},
}};

// `kind` must lie below UnderlineKinds; underlineOf checks a carried number against it before
// converting.
const UnderlineInfo &info(Underline kind)
{
    return underlines[static_cast<std::size_t>(kind)];
}

// Kinds up to Wave each have a Qt style of their own in the table. Later kinds share a style with
// another kind, so setUnderline carries them in a property.
bool isDrawnAsItIs(Underline kind)
{
    return kind <= Underline::Wave;
}

// An explicit underline style wins. Otherwise the format's plain underline flag decides, and
// without it the default font's. That last case gives only a single underline or none.
QTextCharFormat::UnderlineStyle underlineStyleOf(const QTextCharFormat &format, const QFont &defaultFont)
{
    if (format.hasProperty(QTextFormat::TextUnderlineStyle))
        return format.underlineStyle();
    const bool underlined = format.hasProperty(QTextFormat::FontUnderline)
                                ? format.boolProperty(QTextFormat::FontUnderline)
                                : defaultFont.underline();
    return underlined ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline;
}

// An invalid colour removes the property, so a colour that was cleared does not linger in the
// format.
void carry(QTextCharFormat &format, CarriedProperty property, const QColor &color)
{
    if (color.isValid())
        format.setProperty(property, color);
    else
        format.clearProperty(property);
}

// Formats may hold any number; the result stays within what RTF readers accept.
int boundedRound(qreal value, int limit)
{
    // NaN gives 0. Clamping before qRound keeps the result in int: 1e9 with a limit of 100 gives
    // 100.
    if (std::isnan(value))
        return 0;
    return qRound(qBound<qreal>(-limit, value, limit));
}

// Ascent plus descent in pixels, turned into points: 16 px at 96 dpi gives 16 × 72 / 96 = 12 pt.
qreal heightInPoints(const QFont &font)
{
    const QFontMetricsF metrics(font);
    return (metrics.ascent() + metrics.descent()) * 72 / metrics.fontDpi();
}

} // namespace

std::string_view underlineControlWord(Underline kind)
{
    return info(kind).controlWord;
}

// A carried "uldb" whose format still shows SingleUnderline reads as that kind. Once the format
// shows a wave instead, the carried kind is ignored and Wave is returned.
Underline underlineOf(const QTextCharFormat &format, const QFont &defaultFont)
{
    const QTextCharFormat::UnderlineStyle style = underlineStyleOf(format, defaultFont);
    // A carried kind counts only while the format still shows it; otherwise what shows is the truth.
    if (format.hasProperty(CarriedUnderline)) {
        const int carried = format.intProperty(CarriedUnderline);
        if (carried > 0 && carried < UnderlineKinds && info(Underline(carried)).drawn == style)
            return Underline(carried);
    }
    switch (style) {
    case QTextCharFormat::NoUnderline:
        return Underline::None;
    case QTextCharFormat::SingleUnderline:
        return Underline::Single;
    case QTextCharFormat::DotLine:
        return Underline::Dotted;
    case QTextCharFormat::DashUnderline:
        return Underline::Dash;
    case QTextCharFormat::DashDotLine:
        return Underline::DashDot;
    case QTextCharFormat::DashDotDotLine:
        return Underline::DashDotDot;
    case QTextCharFormat::WaveUnderline:
    case QTextCharFormat::SpellCheckUnderline:
        return Underline::Wave;
    }
    // A style none of the cases names reads as a single underline.
    return Underline::Single;
}

// The drawn style is always set. The kind is kept only where drawing loses it, so underlineOf can
// restore it.
void setUnderline(QTextCharFormat &format, Underline kind)
{
    format.setUnderlineStyle(info(kind).drawn);
    if (isDrawnAsItIs(kind))
        format.clearProperty(CarriedUnderline);
    else
        format.setProperty(CarriedUnderline, static_cast<int>(kind));
}

// The carried double flag counts only while the text is struck; without a strike it reads as None.
Strike strikeOf(const QTextCharFormat &format, const QFont &defaultFont)
{
    const bool struck =
        format.hasProperty(QTextFormat::FontStrikeOut) ? format.fontStrikeOut() : defaultFont.strikeOut();
    if (!struck)
        return Strike::None;
    return format.boolProperty(CarriedDoubleStrike) ? Strike::Double : Strike::Single;
}

void setStrike(QTextCharFormat &format, Strike kind)
{
    format.setFontStrikeOut(kind != Strike::None);
    if (kind == Strike::Double)
        format.setProperty(CarriedDoubleStrike, true);
    else
        format.clearProperty(CarriedDoubleStrike);
}

// Only all-capitals and small capitals map to a kind; any other capitalisation, set or not, reads
// as None.
Capitals capitalsOf(const QTextCharFormat &format)
{
    if (!format.hasProperty(QTextFormat::FontCapitalization))
        return Capitals::None;
    switch (format.fontCapitalization()) {
    case QFont::AllUppercase:
        return Capitals::All;
    case QFont::SmallCaps:
        return Capitals::Small;
    default:
        return Capitals::None;
    }
}

void setCapitals(QTextCharFormat &format, Capitals kind)
{
    switch (kind) {
    case Capitals::All:
        format.setFontCapitalization(QFont::AllUppercase);
        break;
    case Capitals::Small:
        format.setFontCapitalization(QFont::SmallCaps);
        break;
    case Capitals::None:
        // MixedCase is set explicitly, so the property stays on the format.
        format.setFontCapitalization(QFont::MixedCase);
        break;
    }
}

// Highlight is preferred to shading, and shading to the character background, the same order
// setBackground draws in. If the colour on show matches none of them, it was set some other way
// and is returned as shading alone.
Background backgroundOf(const QTextCharFormat &format)
{
    const QBrush brush = format.background();
    if (brush.style() == Qt::NoBrush)
        return {};
    const Background carried{format.colorProperty(CarriedHighlight), format.colorProperty(CarriedShading),
                             format.colorProperty(CarriedCharacterBackground)};
    const QColor top = carried.highlight.isValid() ? carried.highlight
                       : carried.shading.isValid() ? carried.shading
                                                   : carried.character;
    // A background that came from elsewhere is taken as shading, which every reader shows.
    if (top != brush.color())
        return {QColor(), brush.color(), QColor()};
    return carried;
}

// Only the top colour is drawn; all three are carried so backgroundOf can give them back.
void setBackground(QTextCharFormat &format, const Background &background)
{
    const QColor top = background.highlight.isValid() ? background.highlight
                       : background.shading.isValid() ? background.shading
                                                      : background.character;
    if (top.isValid())
        format.setBackground(top);
    else
        format.clearBackground();
    carry(format, CarriedHighlight, background.highlight);
    carry(format, CarriedShading, background.shading);
    carry(format, CarriedCharacterBackground, background.character);
}

// Half points × 50 / height is the offset as a percentage of the font's height: 6 half points (3
// pt) on a 12 pt-high font gives 25. A height of 0 gives 0 instead of a division by zero.
qreal baselineOffsetPercent(int halfPoints, const QFont &font)
{
    const qreal height = heightInPoints(font);
    return height > 0 ? halfPoints * 50 / height : 0;
}

// The inverse of baselineOffsetPercent: 25 percent of a 12 pt-high font gives 6 half points,
// bounded by MaxRaiseHalfPoints.
int baselineOffsetHalfPoints(qreal percent, const QFont &font)
{
    return boundedRound(percent * heightInPoints(font) / 50, MaxRaiseHalfPoints);
}

qreal letterSpacingPixels(int twips)
{
    return qreal(twips) / TwipsPerPixel;
}

// Only absolute spacing, in pixels, converts to twips; spacing in percent, or none, gives 0.
int letterSpacingTwips(const QTextCharFormat &format)
{
    if (!format.hasProperty(QTextFormat::FontLetterSpacing) || format.fontLetterSpacingType() != QFont::AbsoluteSpacing)
        return 0;
    return boundedRound(format.fontLetterSpacing() * TwipsPerPixel, MaxLetterSpacingTwips);
}

} // namespace Rtf
