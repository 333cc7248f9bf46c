// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/keyboard_scale.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

// The designed size is the window's size now, so the scale must be made once the window has its
// designed size; it also becomes the window's minimum.
KeyboardScale::KeyboardScale(QWidget &window)
    : QObject(&window)
    , m_window(window)
    , m_designedSize(window.size())
{
    setObjectName(QStringLiteral("keyboardScale"));
    m_window.setMinimumSize(m_designedSize);
    m_window.installEventFilter(this);
}

KeyboardScale *KeyboardScale::of(const QWidget *window)
{
    // Found by object name among direct children only, so a scale on another window is never
    // returned.
    return window ? window->findChild<KeyboardScale *>(QStringLiteral("keyboardScale"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

void KeyboardScale::place(QWidget *control, const QRect &designed)
{
    // Entries are keyed by address; operator[] adds an entry with a null widget for a control not
    // seen before, which the check below then fills in.
    Control &entry = m_controls[control];
    // A control made where a deleted one was is another control.
    if (entry.widget != control)
        entry = Control{control, {}, std::nullopt};
    entry.designed = designed;
    applyTo(entry);
}

void KeyboardScale::setDesignedFont(QWidget *control, const QFont &font)
{
    Control &entry = m_controls[control];
    // A control first met through its font takes its current geometry as its designed rectangle.
    if (entry.widget != control)
        entry = Control{control, control->geometry(), std::nullopt};
    entry.designedFont = font;
    applyTo(entry);
}

QFont KeyboardScale::designedFont(const QWidget *control) const
{
    const auto found = m_controls.constFind(control);
    if (found != m_controls.cend() && found->designedFont)
        return *found->designedFont;
    // Until the window first grew, a control shows its designed font.
    return control->font();
}

void KeyboardScale::setDesignedSize(QSize size)
{
    if (size == m_designedSize)
        return;
    const qreal factor = m_factor;
    m_designedSize = size;
    m_window.setMinimumSize(size);
    // The window keeps its factor: it grows or shrinks by the strip, times the factor.
    m_window.resize(std::max(m_window.width(), int(std::lround(size.width() * factor))),
                    int(std::lround(size.height() * factor)));
    // For example, at factor 1.5 a designed height going from 300 to 340 makes the window 510
    // high, while its width only grows.
    apply();
}

QRect KeyboardScale::scaled(const QRect &designed) const
{
    // Each edge on its own, so neighbours keep the same gap between them.
    const auto edge = [this](int designedEdge, qreal offset) {
        // For example, at factor 1.5 and no offset, a rectangle at left 10, width 5 spans 15 to
        // lround(22.5) = 23; a neighbour designed at 15 also starts at 23, so no gap opens.
        return int(std::lround(designedEdge * m_factor + offset));
    };
    const int left = edge(designed.left(), m_offset.x());
    const int top = edge(designed.top(), m_offset.y());
    const int right = edge(designed.left() + designed.width(), m_offset.x());
    const int bottom = edge(designed.top() + designed.height(), m_offset.y());
    return QRect(left, top, right - left, bottom - top);
}

bool KeyboardScale::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_window && event->type() == QEvent::Resize)
        apply();
    return QObject::eventFilter(watched, event);
}

void KeyboardScale::apply()
{
    // An empty designed size would divide by zero below.
    if (m_designedSize.isEmpty())
        return;
    const QSize size = m_window.size();
    // The smaller of the two ratios, so the whole design fits, and never below 1. For example, a
    // 900×400 window over a 600×300 design gives 1.333, and an offset of (50, 0).
    const qreal factor = std::max<qreal>(
        1, std::min(qreal(size.width()) / m_designedSize.width(), qreal(size.height()) / m_designedSize.height()));
    const QPointF offset((size.width() - m_designedSize.width() * factor) / 2,
                         (size.height() - m_designedSize.height() * factor) / 2);
    const bool changed = !qFuzzyCompare(factor, m_factor);
    if (!changed && offset == m_offset)
        return;
    // Leaving the designed size: the fonts the controls show now are their designed ones, however they
    // were set.
    if (m_factor == 1) {
        for (Control &control : m_controls) {
            if (control.widget)
                control.designedFont = control.widget->font();
        }
    }
    m_factor = factor;
    m_offset = offset;
    // Entries of deleted controls are dropped before placing.
    m_controls.removeIf([](const auto &entry) { return !entry.value().widget; });
    for (Control &control : m_controls)
        applyTo(control);
    // A move of the offset alone re-places the controls but sends no signal.
    if (changed)
        emit factorChanged(m_factor);
}

void KeyboardScale::applyTo(Control &control)
{
    if (!control.widget)
        return;
    control.widget->setGeometry(scaled(control.designed));
    if (control.designedFont) {
        // At factor 1 the designed font is used as it is; the font is set only if it differs.
        const QFont font = m_factor == 1 ? *control.designedFont : scaledFont(*control.designedFont);
        if (font != control.widget->font())
            control.widget->setFont(font);
    }
}

QFont KeyboardScale::scaledFont(const QFont &designed) const
{
    QFont font = designed;
    // A point size is scaled as it is, a pixel size rounded; a font with neither stays unchanged.
    if (designed.pointSizeF() > 0)
        font.setPointSizeF(designed.pointSizeF() * m_factor);
    else if (designed.pixelSize() > 0)
        font.setPixelSize(int(std::lround(designed.pixelSize() * m_factor)));
    return font;
}

void placeDesigned(QWidget *control, const QRect &designed)
{
    // Without a scale the designed rectangle is the geometry, unscaled.
    if (KeyboardScale *scale = KeyboardScale::of(control->parentWidget()))
        scale->place(control, designed);
    else
        control->setGeometry(designed);
}
