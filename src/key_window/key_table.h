// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <QString>

class CodePage;

/// The 51 keys of the key window, laid out like the letter block of a German typewriter.
namespace KeyTable {

constexpr int KeyCount = 51;

/// Where key `index` sits in the window, in device-independent pixels.
QRect geometry(int index);
/// The row of key `index`, 1 to 4 from the top, and its place in that row, counted from 1 at the left.
struct Place
{
    int row;
    int column;
};
Place place(int index);
/// What key `index` types when the program starts: the byte a German Windows gives that key ("ü" is
/// 0xFC), read through `codePage` (the system's, see systemCodePage()), so a Russian Windows shows "ь"
/// there as its own code page says. The sixteen keys of the bottom row are blank. One code page serves
/// all keys: each would otherwise open a converter of its own.
QString initialLabel(int index, CodePage &codePage);

} // namespace KeyTable
