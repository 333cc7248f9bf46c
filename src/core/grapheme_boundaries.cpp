// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/grapheme_boundaries.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

namespace GraphemeBoundaries {

namespace {

// A character break iterator over the text, which it reads in place; none when ICU has no rules.
std::unique_ptr<icu::BreakIterator> iteratorOver(const icu::UnicodeString &text)
{
    // The rules are read once; each use gets a copy, so threads never share an iterator's state.
    static const std::unique_ptr<icu::BreakIterator> prototype = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    if (!prototype)
        return nullptr;
    std::unique_ptr<icu::BreakIterator> iterator(prototype->clone());
    if (iterator)
        iterator->setText(text);
    return iterator;
}

icu::UnicodeString aliasOf(QStringView text)
{
    // Read-only alias: no copy of the paragraph.
    return icu::UnicodeString(false, reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
}

// Without ICU's rules: code points, never half a surrogate pair.
bool isCodePointBoundary(QStringView text, qsizetype position)
{
    return position <= 0 || position >= text.size() ||
           !(text[position - 1].isHighSurrogate() && text[position].isLowSurrogate());
}

} // namespace

bool isBoundary(QStringView text, qsizetype position)
{
    if (position <= 0 || position >= text.size())
        return true;
    const icu::UnicodeString alias = aliasOf(text);
    const auto iterator = iteratorOver(alias);
    return iterator ? iterator->isBoundary(int32_t(position)) : isCodePointBoundary(text, position);
}

qsizetype next(QStringView text, qsizetype position)
{
    if (position >= text.size())
        return text.size();
    const icu::UnicodeString alias = aliasOf(text);
    if (const auto iterator = iteratorOver(alias)) {
        const int32_t boundary = iterator->following(int32_t(std::max<qsizetype>(position, 0)));
        return boundary == icu::BreakIterator::DONE ? text.size() : boundary;
    }
    qsizetype after = std::max<qsizetype>(position, 0) + 1;
    while (!isCodePointBoundary(text, after))
        ++after;
    return after;
}

qsizetype previous(QStringView text, qsizetype position)
{
    if (position <= 0)
        return 0;
    const icu::UnicodeString alias = aliasOf(text);
    if (const auto iterator = iteratorOver(alias)) {
        qsizetype at = std::min(position, text.size());
        // ICU takes a position inside a surrogate pair for the pair's start, which may be the answer.
        if (!isCodePointBoundary(text, at) && iterator->isBoundary(int32_t(--at)))
            return at;
        const int32_t boundary = iterator->preceding(int32_t(at));
        return boundary == icu::BreakIterator::DONE ? 0 : boundary;
    }
    qsizetype before = std::min(position, text.size()) - 1;
    while (!isCodePointBoundary(text, before))
        --before;
    return before;
}

} // namespace GraphemeBoundaries
