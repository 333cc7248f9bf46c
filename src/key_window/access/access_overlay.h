// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

/// Drawn over the whole key window, letting every click through: the frame around what scanning lights,
/// and the ring that fills while the pointer rests on a control. Black and yellow side by side, so the
/// frame stands out on light and dark controls alike; its lines are measured in device-independent
/// pixels and so grow with the screen's scale.
class AccessOverlay : public QWidget
{
    Q_OBJECT

public:
    explicit AccessOverlay(QWidget *window);

    /// Frames the union of these rectangles (window coordinates); none frames nothing. With `back`, the
    /// frame carries the word "zurück": the step that goes back from a group's buttons to the groups.
    void setLit(const QList<QRect> &controls, bool back = false);
    /// A ring over this control's rectangle, `progress` of it filled; an empty rectangle shows none.
    void setDwell(const QRect &control, qreal progress);
    /// The controls show `factor` times their designed size: the frame and the ring are as much thicker.
    void setScale(qreal factor);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showIfNeeded();

    QList<QRect> m_lit;
    bool m_back = false;
    QRect m_dwellControl;
    qreal m_dwellProgress = 0;
    qreal m_scale = 1;
};
