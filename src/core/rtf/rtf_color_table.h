// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QStringView>

#include <vector>

namespace Rtf {

/// The document's \colortbl: entries of \red, \green and \blue, each ended by ';'. An entry without any
/// component is the "automatic" colour, which leaves the text's colour alone.
class ColorTable
{
public:
    void setRed(int value) { m_red = clamp(value); }
    void setGreen(int value) { m_green = clamp(value); }
    void setBlue(int value) { m_blue = clamp(value); }
    void appendText(QStringView text);

    /// Whether entry `index` is a real colour (not automatic and not missing).
    bool hasColor(int index) const;
    QColor color(int index) const { return hasColor(index) ? m_colors[static_cast<std::size_t>(index)] : QColor(); }

private:
    static int clamp(int value) { return value < 0 ? 0 : value > 255 ? 255 : value; }

    std::vector<QColor> m_colors;
    int m_red = -1;
    int m_green = -1;
    int m_blue = -1;
};

} // namespace Rtf
