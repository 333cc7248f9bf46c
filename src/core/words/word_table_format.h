// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

#include <cmath>

/// The layout of the word table that tools/word_model_builder writes and WordTable reads where it lies,
/// compact so that the whole German word list stays small in memory: spellings front-coded in blocks,
/// counts as one-byte classes, pairs as four bytes. Every number of the header and the arrays is a
/// little-endian 32-bit unsigned integer; every array of them starts at a multiple of 4.
///
///   header       Magic (8 bytes), then HeaderWords numbers: word count, head count, pair count, and the
///                byte offsets of the block index, the spellings, the count classes, the capitals, the
///                known words, the heads and the pairs, then the total size.
///   block index  per block of BlockSize words: the offset of its first spelling, relative to the
///                spellings. Words are sorted by the spelling with the case folded (Latin-1), then by the
///                spelling itself, so that the words beginning with a prefix of any case are one run.
///   spellings    per block: its first word as one length byte and the word in Latin-1, as written (nouns
///                capitalised); every other word as the number of leading characters it shares with the
///                word before, the number of characters that follow, and those characters.
///   classes      per word one byte: countClass() of how often the corpus has it, the count its rank among
///                the spoken words gives added (WordTableBuilder::build).
///   capitals     per word one bit (bit i % 8 of byte i / 8): whether it is written with a capital.
///   known        per word one bit, as the capitals: whether it is a German word of the word list or of the
///                spoken words, not only a token of the text (a command, an English word, an abbreviation).
///   heads        per word that has followers: its word id, the index of its first pair; sorted by word id,
///                closed by a head whose id is the word count plus ContextCount and whose index is the
///                pair count. Besides the words, two contexts have followers: the start of a sentence and
///                the word after a comma.
///   pairs        per follower: its word id in the low 24 bits, countClass() of how often it followed in
///                the top 8; most frequent first.
namespace WordTableFormat {

inline constexpr char Magic[8] = {'T', 'B', 'W', 'O', 'R', 'D', 'S', '3'};
enum HeaderField : int {
    WordCount,
    HeadCount,
    PairCount,
    BlocksOffset,
    SpellingsOffset,
    ClassesOffset,
    CapitalsOffset,
    KnownOffset,
    HeadsOffset,
    PairsOffset,
    TotalSize,
    HeaderWords
};
inline constexpr int HeaderSize = 8 + 4 * HeaderWords;
inline constexpr int BlockSize = 16;
inline constexpr int HeadEntrySize = 8;
inline constexpr int PairEntrySize = 4;
/// The longest word the table holds, in Latin-1 characters (one length byte).
inline constexpr int MaxWordLength = 255;
/// Word ids fit the 24 bits of a pair.
inline constexpr quint32 MaxWords = 1u << 24;

/// Contexts that have followers like a word, with ids just past the words.
enum Context : quint32 { SentenceStart = 0, AfterComma = 1, ContextCount = 2 };

/// A count as one byte: 0 for none, then logarithmic, each class about 6.5 % above the one before, so
/// that counts up to some millions keep their order.
inline quint8 countClass(quint64 count)
{
    if (count == 0)
        return 0;
    return quint8(std::min(255.0, 1.0 + std::floor(std::log(double(count)) * 16.0)));
}

} // namespace WordTableFormat
