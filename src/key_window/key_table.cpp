// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/key_table.h"

#include "core/code_page.h"
#include "core/twips.h"

#include <array>

namespace {

struct Row
{
    int firstIndex;
    int lastIndex;
    int top;
    int firstLeft;
    int pitch;
    const char *labels; // one byte a key, in index order, in the code page of a German Windows (1252)
};

// Sizes in twips. The bottom row is narrower in pitch than its keys are wide, so neighbours overlap.
constexpr int KeySize = 495;
constexpr std::array<Row, 4> Rows{{
    {0, 11, 120, 120, 600, "qwertzuiop\xFC+"},     // ü is 0xFC
    {12, 23, 840, 240, 600, "asdfghjkl\xF6\xE4#"}, // ö 0xF6, ä 0xE4
    {24, 34, 1560, 120, 600, "<yxcvbnm,.-"},
    {35, 50, 2160, 240, 480, ""},
}};

const Row &rowOf(int index)
{
    for (const Row &row : Rows) {
        if (index <= row.lastIndex)
            return row;
    }
    return Rows.back();
}

} // namespace

namespace KeyTable {

QRect geometry(int index)
{
    const Row &row = rowOf(index);
    return twipsRect(row.firstLeft + row.pitch * (index - row.firstIndex), row.top, KeySize, KeySize);
}

Place place(int index)
{
    const Row &row = rowOf(index);
    return {int(&row - Rows.data()) + 1, index - row.firstIndex + 1};
}

QString initialLabel(int index, CodePage &codePage)
{
    const QByteArrayView labels(rowOf(index).labels);
    const int column = index - rowOf(index).firstIndex;
    return column < labels.size() ? codePage.decode(labels.sliced(column, 1)) : QString();
}

} // namespace KeyTable
