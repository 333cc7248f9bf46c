// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

/// Makes the key window's keyboard grow with the window: every control shows at its designed rectangle
/// and in its designed font, both times one common factor, the largest at which the whole design fits
/// the window; what room is left lies evenly around it. At the designed size (the factor 1, which is
/// also the smallest size the window takes) every control is exactly where and as the design puts it.
///
/// Controls are placed through it (place(), placeDesigned()) at their designed rectangles. A font set on
/// a control while the window is at its designed size is the control's designed font; at another size,
/// fonts go through setDesignedFont().
class KeyboardScale : public QObject
{
    Q_OBJECT

public:
    /// Scales the controls of `window`, whose designed size is its size now; a child of it.
    explicit KeyboardScale(QWidget &window);

    /// The scale of a window, if it has one.
    static KeyboardScale *of(const QWidget *window);

    /// Puts a control of the window at its designed rectangle; it shows there times the factor.
    void place(QWidget *control, const QRect &designed);
    /// The font a control shows at the designed size; it shows in that times the factor.
    void setDesignedFont(QWidget *control, const QFont &font);
    QFont designedFont(const QWidget *control) const;

    /// The window's size at the factor 1: the design, and the strips shown below it. When it changes, the
    /// window changes its size to keep its factor, and it never gets smaller than this.
    void setDesignedSize(QSize size);
    QSize designedSize() const { return m_designedSize; }

    qreal factor() const { return m_factor; }
    /// Where a designed rectangle shows in the window now.
    QRect scaled(const QRect &designed) const;

signals:
    void factorChanged(qreal factor);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Control
    {
        QPointer<QWidget> widget;
        QRect designed;
        std::optional<QFont> designedFont;
    };

    /// The factor and the room around the keyboard for the window's size now, and every control after them.
    void apply();
    void applyTo(Control &control);
    QFont scaledFont(const QFont &designed) const;

    QWidget &m_window;
    QSize m_designedSize;
    qreal m_factor = 1;
    QPointF m_offset;
    QHash<const QWidget *, Control> m_controls;
};

/// Puts a control of the key window at its designed rectangle: through the window's scale, if it has one.
void placeDesigned(QWidget *control, const QRect &designed);
