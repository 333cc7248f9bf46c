// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>

struct UConverter;

/// One Windows code page, decoded as ICU decodes it. Windows-1252, the key window's code page everywhere but
/// on a Windows set to another one, comes from a table made from ICU while building, so decoding it opens
/// nothing; any other code page holds an ICU converter, so an instance is cheap to reuse and must not be
/// shared between threads.
class CodePage
{
public:
    /// The code page that stands in for the system's single-byte ANSI code page on every platform.
    static constexpr int Windows1252 = 1252;

    /// The code page of a Windows code page number (1252, 1251, 932, 936, 10000, ...); opens ICU's
    /// converter for any but 1252. An unknown number gives an invalid code page that decodes as Windows-1252.
    explicit CodePage(int windowsCodePage);
    ~CodePage();
    CodePage(const CodePage &) = delete;
    CodePage &operator=(const CodePage &) = delete;

    /// Whether ICU knows the requested code page.
    bool isValid() const { return m_valid; }
    int number() const { return m_number; }

    /// Decodes a complete byte sequence; bytes the code page cannot map become U+FFFD.
    QString decode(QByteArrayView bytes);

    /// Whether a byte opens a two-byte character (the double-byte code pages 932, 936, 949, 950).
    bool isLeadByte(unsigned char byte) const;

    /// Whether every character of the code page is one byte, so each of the 256 byte codes stands for a
    /// character of its own (false for UTF-8 and the double-byte code pages).
    bool isSingleByte() const { return m_singleByte; }

private:
    // Windows-1252 as ICU's converter decodes each byte, written by tools/code_page_table when the program is
    // built: ICU's converter costs about 1 MiB (its alias table and code) at every start.
    static const std::array<char16_t, 256> Windows1252Table;

    // The table that decodes this code page, or null when ICU's converter does.
    const std::array<char16_t, 256> *m_table = nullptr;
    UConverter *m_converter = nullptr;
    int m_number = 0;
    bool m_valid = false;
    bool m_doubleByte = false;
    bool m_singleByte = false;
    unsigned char m_leadBytes[256] = {};
};
