// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QString>

/// How the return key draws its carriage-return arrow: code 0xBF of the Symbol font where that font
/// is installed, otherwise the Unicode arrow ↵ in a font that has it.
struct ReturnKeyFace
{
    QFont font;
    QString text;
};

ReturnKeyFace returnKeyFace();
