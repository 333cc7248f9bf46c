// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

/// The document the benchmarks work on: paragraphs of German text with runs in bold, in red italics, in
/// another font and size, and text beyond Windows-1252 (Cyrillic), written by hand as a word processor
/// writes RTF. 184,500 paragraphs make 20 million characters of text.
namespace MixedDocument {

constexpr int FullSizeParagraphs = 184'500;

/// The document as RTF: a font table, a colour table, and every paragraph with five runs.
QByteArray rtf(int paragraphs);
/// As many paragraphs, each full of the character formats that need more than a property of Qt's: raised
/// and lowered text, highlight, underline kinds, double strike-through, capitals, letter spacing, shading.
QByteArray rtfWithEveryEffect(int paragraphs);
/// As many paragraphs as rtf(), each also with paragraph formats: alignment, indents, space before and after
/// and line spacing, changing from paragraph to paragraph.
QByteArray rtfWithParagraphFormats(int paragraphs);
/// The text of rtf() without formats, paragraphs ending in CR LF as the clipboard gives them.
QString plainText(int paragraphs);
/// Text of the given length in both cases, mostly Latin letters, with umlauts, Greek and Cyrillic.
QString mixedCaseText(qsizetype characters);

} // namespace MixedDocument
