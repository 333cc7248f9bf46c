// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/rtf/rtf_pending_bytes.h"

#include "core/code_page.h"

namespace Rtf {

void PendingBytes::append(int codePage, QByteArrayView bytes)
{
    m_codePage = codePage;
    m_bytes.append(bytes);
}

QString PendingBytes::take()
{
    // Decoding everything at once lets a lead byte and a trail byte from separate append() calls
    // form one character.
    QString text = m_codePages.codePage(m_codePage).decode(m_bytes);
    m_bytes.clear();
    // Control characters below 0x20 are removed, except tab.
    text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t'; });
    return text;
}

} // namespace Rtf
