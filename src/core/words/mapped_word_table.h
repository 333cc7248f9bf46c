// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/words/word_table.h"

#include <QFile>
#include <QString>

/// The word table mapped from its file: the pages are read when a lookup touches them, nothing is parsed
/// or copied. A missing or broken file gives an empty table: completion then knows only the document.
class MappedWordTable
{
public:
    explicit MappedWordTable(const QString &path);

    const WordTable &table() const { return m_table; }

    /// Where the program's table lies: beside the program (as built), or in share/tastenbrett beside the
    /// program's folder (as installed), or in the macOS bundle's resources.
    static QString installedPath();

private:
    QFile m_file;
    WordTable m_table;
};
