// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QTextFormat>

#include <string_view>

class QFont;
class QTextCharFormat;

namespace Rtf {

/// Character formats beyond font, size, weight, slant and colour, as a QTextCharFormat holds them. What
/// the editor can draw sits in Qt's own properties; what it cannot (double or thick underline, double
/// strike-through, the kind of a background) is shown as the nearest thing it can draw and travels in
/// user properties of the format, so that typing, copying and writing keep it.
enum CarriedProperty : int {
    CarriedUnderline = QTextFormat::UserProperty + 1,
    CarriedDoubleStrike,
    CarriedHighlight,
    CarriedShading,
    CarriedCharacterBackground,
};

/// The kinds of underline RTF names. Qt draws None to Wave as they are.
enum class Underline : quint8 {
    None,
    Single,
    Dotted,
    Dash,
    DashDot,
    DashDotDot,
    Wave,
    Double,
    Thick,
    Words,
    ThickDotted,
    ThickDash,
    ThickDashDot,
    ThickDashDotDot,
    LongDash,
    ThickLongDash,
    HeavyWave,
    DoubleWave,
};
inline constexpr int UnderlineKinds = static_cast<int>(Underline::DoubleWave) + 1;

/// The control word (without backslash) that switches a kind of underline on, or all underline off.
std::string_view underlineControlWord(Underline kind);
/// The underline a format shows, the document's default font standing in when it states none.
Underline underlineOf(const QTextCharFormat &format, const QFont &defaultFont);
void setUnderline(QTextCharFormat &format, Underline kind);

enum class Strike : quint8 { None, Single, Double };
Strike strikeOf(const QTextCharFormat &format, const QFont &defaultFont);
void setStrike(QTextCharFormat &format, Strike kind);

/// Capitals as RTF knows them: all capitals (\caps) or small capitals (\scaps).
enum class Capitals : quint8 { None, All, Small };
Capitals capitalsOf(const QTextCharFormat &format);
void setCapitals(QTextCharFormat &format, Capitals kind);

/// The three backgrounds a run can have in RTF, from top to bottom: highlight (\highlight), shading
/// (\chcbpat) and character background (\cb). The editor paints the topmost one. An invalid colour is none.
struct Background
{
    QColor highlight;
    QColor shading;
    QColor character;

    bool operator==(const Background &) const = default;
};
Background backgroundOf(const QTextCharFormat &format);
void setBackground(QTextCharFormat &format, const Background &background);

/// Word's limit for raising and lowering text and for spacing letters: 1584 pt either way.
inline constexpr int MaxRaiseHalfPoints = 3168;
inline constexpr int MaxLetterSpacingTwips = 31680;

/// RTF raises text by half-points (\up, \dn); Qt by a percentage of the font's height, ascent plus
/// descent. `font` is the run's own font, resolved against the document's default font.
qreal baselineOffsetPercent(int halfPoints, const QFont &font);
int baselineOffsetHalfPoints(qreal percent, const QFont &font);

/// RTF spaces letters by twips (\expndtw); Qt's absolute letter spacing counts device-independent pixels.
qreal letterSpacingPixels(int twips);
/// The format's letter spacing in twips; 0 unless it is absolute.
int letterSpacingTwips(const QTextCharFormat &format);

} // namespace Rtf
