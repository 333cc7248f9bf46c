// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/rtf/rtf_color_table.h"

#include <QtGlobal>

namespace Rtf {

void ColorTable::appendText(QStringView text)
{
    for (const QChar c : text) {
        if (c != u';')
            continue;
        // A ';' with no component since the last one adds an invalid QColor, the automatic entry;
        // a partial entry fills in 0: "\red255;" gives pure red.
        if (m_red < 0 && m_green < 0 && m_blue < 0)
            m_colors.emplace_back();
        else
            m_colors.emplace_back(qMax(0, m_red), qMax(0, m_green), qMax(0, m_blue));
        // Reset so that each entry starts without components.
        m_red = m_green = m_blue = -1;
    }
}

bool ColorTable::hasColor(int index) const
{
    // Negative, past-the-end and automatic indices all count as no colour.
    return index >= 0 && static_cast<std::size_t>(index) < m_colors.size() &&
           m_colors[static_cast<std::size_t>(index)].isValid();
}

} // namespace Rtf
