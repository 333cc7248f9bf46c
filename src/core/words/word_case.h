// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

/// How a suggested word is written where it goes, as a careful writer would write it there: as spelled
/// (nouns capitalised), capitalised at the start of a sentence, with every capital the person typed of it
/// kept, and all in capitals when the Shift lock is on and two or more capitals were typed. Case changes
/// character by character, so ß stays ß and the word keeps its length.
QString writtenAs(QStringView spelling, QStringView typed, bool sentenceStart, bool shiftLock);
