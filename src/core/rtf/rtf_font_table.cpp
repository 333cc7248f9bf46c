// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/rtf/rtf_font_table.h"

#include "core/rtf/rtf_charset.h"

namespace Rtf {

// Indexing the hash creates an empty entry when the number is new, so resolve() accepts the number
// even if no name follows. A number seen twice reuses its entry, and a name already ended by ';'
// takes no more text.
void FontTable::beginEntry(int number)
{
    m_current = number;
    m_fonts[number];
}

void FontTable::setCharset(int charset)
{
    if (inEntry())
        m_fonts[m_current].charset = charset;
}

// A code page of 0 or less is ignored, so the entry keeps -1 and codePage() falls back to the
// charset.
void FontTable::setCodePage(int codePage)
{
    if (inEntry() && codePage > 0)
        m_fonts[m_current].codePage = codePage;
}

bool FontTable::appendText(QStringView text)
{
    if (!inEntry())
        return false;
    Entry &entry = m_fonts[m_current];
    bool changed = false;
    // Characters before the first ';' join the name; later ones are dropped. For example, "Arial;"
    // then "Times;" in one entry leaves "Arial", and the second call returns false.
    for (const QChar c : text) {
        if (c == u';') {
            entry.nameComplete = true;
        } else if (!entry.nameComplete) {
            entry.name.append(c);
            changed = true;
        }
    }
    return changed;
}

int FontTable::resolve(int number) const
{
    if (number >= 0 && m_fonts.contains(number))
        return number;
    // Example: if \f5 is absent and \deff0 is present, the result is 0; if neither is present, it
    // is -1. A negative number always falls through to this line.
    return m_fonts.contains(m_defaultFont) ? m_defaultFont : -1;
}

int FontTable::codePage(int number, int documentCodePage) const
{
    const auto entry = m_fonts.constFind(number);
    if (entry == m_fonts.cend())
        return documentCodePage;
    // The order is: an explicit \cpg, then the code page of the font's charset, then the
    // document's code page.
    if (entry->codePage > 0)
        return entry->codePage;
    return codePageForCharset(entry->charset, documentCodePage);
}

} // namespace Rtf
