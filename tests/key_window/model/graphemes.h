// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

/// The model's own account of what a reader sees as one character: the grapheme clusters of Unicode's
/// text segmentation (UAX #29), with only the rules that the characters the model test writes can meet,
/// and the properties of those characters written out here. Paragraphs are separated by '\n'; a
/// paragraph break is a character of its own.
namespace Model {

/// The boundary before `position`: where Left puts the caret, and what "⌫" deletes back to.
int previousGraphemeBoundary(const QString &text, int position);
/// The boundary after `position`: where Right puts the caret, and what Delete deletes up to.
int nextGraphemeBoundary(const QString &text, int position);

} // namespace Model
