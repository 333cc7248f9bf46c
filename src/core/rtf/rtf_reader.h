// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QStringView>
#include <QTextCursor>

namespace Rtf {

/// Whether a value is an RTF document (begins with "{\rtf", ignoring nothing before it).
bool isRtfDocument(QStringView value);

/// Whether bytes are one whole RTF document: its outer group, which begins with \rtf, closes at their end
/// and nothing but line ends follows. A document cut short, or with data (\bin) reaching past its end, is not.
bool isWholeDocument(QByteArrayView rtf);

/// Reads an RTF document and inserts its formatted text at the cursor, replacing the cursor's selection;
/// the cursor ends behind the inserted text. Characters above 0x7F outside escapes: raw bytes in the byte
/// overload are decoded by the current code page; in the QString overload they are taken as themselves.
void insertDocument(QTextCursor &cursor, QByteArrayView rtf);
void insertDocument(QTextCursor &cursor, QStringView rtf);

/// Reads back a document the program kept (DocumentWriter::Purpose::Keeping), replacing the cursor's
/// selection: every character as it was written, control characters and lone surrogates too, and each
/// paragraph's mark in the format it states.
void insertKeptDocument(QTextCursor &cursor, QByteArrayView rtf);

} // namespace Rtf
