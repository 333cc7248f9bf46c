// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/words/word_table_builder.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>

/// A word table counted from a few paragraphs, every word and pair kept: small enough that a test knows
/// which words it offers.
inline QByteArray fixtureWordTable(std::initializer_list<const char *> paragraphs)
{
    WordTableBuilder builder;
    for (const char *paragraph : paragraphs)
        builder.addParagraph(QString::fromUtf8(paragraph));
    WordTableBuilder::Limits limits;
    limits.minimumCorpusCount = 1;
    limits.minimumPairCount = 1;
    return builder.build(limits);
}
