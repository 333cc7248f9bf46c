// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

/// Visible signs for characters that show nothing of their own: a key labelled with a space, or the list's
/// entry of the space, would otherwise look like nothing at all. The character list and the keys take them
/// from here, so a space looks the same in both.
namespace StandIn {

/// Whether a character shows nothing where it is written: spaces, line and paragraph separators, control
/// characters and format characters such as the soft hyphen or the zero width space.
bool isInvisible(char32_t character);

/// The sign shown for an invisible character: the control pictures ␀ … ␟ and ␡ for C0 controls and DEL,
/// ␣ for a space, ⍽ for a no-break space, ‐ for the soft hyphen, ␤ for other line breaks, � for other
/// C1 controls and ⬚ for other format characters. A visible character stands for itself.
char32_t standInFor(char32_t character);

/// Whether a text has characters and none of them shows.
bool isAllInvisible(QStringView text);

/// The text with every invisible character replaced by its stand-in.
QString withStandIns(QStringView text);

} // namespace StandIn
