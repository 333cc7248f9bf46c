// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

/// The layout of the word table that tools/word_model_builder writes and WordTable reads where it lies.
/// Every number is a little-endian 32-bit unsigned integer; every array starts at a multiple of 4.
///
///   header    Magic (8 bytes), then HeaderWords numbers: word count, pair head count, pair count, and the
///             byte offsets of the word entries, the spellings, the pair heads and the pairs, then the total
///             size.
///   words     per word: offset of its spelling, its count in the corpus. Sorted by the spelling with the
///             case folded (Latin-1), then by the spelling itself, so that the words beginning with a
///             prefix of any case are one run.
///   spellings per word: one length byte, then the word in Latin-1, as it is written (nouns capitalised).
///   heads     per word that has followers: its word id, the index of its first pair; sorted by word id,
///             closed by a head whose id is the word count and whose index is the pair count. Besides the
///             words, two contexts have followers: the start of a sentence and the word after a comma.
///   pairs     per follower: its word id and how often it followed, most frequent first.
namespace WordTableFormat {

inline constexpr char Magic[8] = {'T', 'B', 'W', 'O', 'R', 'D', 'S', '1'};
enum HeaderField : int {
    WordCount,
    HeadCount,
    PairCount,
    WordsOffset,
    SpellingsOffset,
    HeadsOffset,
    PairsOffset,
    TotalSize,
    HeaderWords
};
inline constexpr int HeaderSize = 8 + 4 * HeaderWords;
inline constexpr int WordEntrySize = 8;
inline constexpr int HeadEntrySize = 8;
inline constexpr int PairEntrySize = 8;
/// The longest word the table holds, in Latin-1 characters (one length byte).
inline constexpr int MaxWordLength = 255;

/// Contexts that have followers like a word, with ids just past the words.
enum Context : quint32 { SentenceStart = 0, AfterComma = 1, ContextCount = 2 };

} // namespace WordTableFormat
