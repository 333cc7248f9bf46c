// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// The code page whose 256 byte codes fill the key window's character list and spell the keys' first
/// labels: on Windows the system's ANSI code page, elsewhere Windows-1252, the code page of the German
/// Windows the layout was made on.
int systemCodePage();

/// The single-byte code page to use for an ANSI code page: that code page itself when each of its byte
/// codes is one character, otherwise (UTF-8, the double-byte code pages, a number ICU does not know)
/// Windows-1252, so a lone byte never stands for half a character.
int singleByteCodePage(int ansiCodePage);
