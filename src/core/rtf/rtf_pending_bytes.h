// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/rtf/rtf_code_page_cache.h"

#include <QByteArray>
#include <QString>

namespace Rtf {

/// Bytes of text (outside Unicode escapes) gathered while they are in one code page and decoded together:
/// a double-byte character may come as two escapes, or as an escape and a plain ASCII trail byte.
class PendingBytes
{
public:
    bool isEmpty() const { return m_bytes.isEmpty(); }
    /// The code page of what is gathered.
    int codePage() const { return m_codePage; }
    void append(int codePage, QByteArrayView bytes);
    /// What is gathered, decoded without the controls that escapes may encode (a tab stays); empties it.
    QString take();

private:
    CodePageCache m_codePages;
    QByteArray m_bytes;
    int m_codePage = 0;
};

} // namespace Rtf
