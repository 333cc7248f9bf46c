// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringView>

/// Where a character as a person sees it begins and ends: a letter with its accents, an emoji with its
/// modifiers and joined parts, a flag. ICU's rules decide; the toolkit's own split a flag that follows a
/// pictograph such as "©" into its two halves.
///
/// `text` is a piece of one paragraph. Whether a position is a boundary can depend on what lies before
/// it (a run of flag halves is paired from its start), so a piece should begin well before the position.
namespace GraphemeBoundaries {

/// Whether `position` (0 … text.size()) lies between two characters; the ends of the text always do.
bool isBoundary(QStringView text, qsizetype position);

/// The first boundary after `position`, or text.size().
qsizetype next(QStringView text, qsizetype position);

/// The last boundary before `position`, or 0.
qsizetype previous(QStringView text, qsizetype position);

} // namespace GraphemeBoundaries
