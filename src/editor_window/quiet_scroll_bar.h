// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QScrollBar>

/// A scroll bar that repaints only when what it shows changes. In a document millions of pixels tall, a
/// line more or less moves the thumb by less than a pixel, and typing changes the range with every line it
/// adds; the toolkit's scroll bar would repaint itself each time all the same.
class QuietScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit QuietScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent *event) override;

private:
    /// What the bar shows of its range: where the thumb is, and whether it can scroll either way.
    struct Shown
    {
        QRect thumb;
        bool scrollsBack = false;
        bool scrollsOn = false;
        bool operator==(const Shown &) const = default;
    };
    Shown shown() const;

    Shown m_painted;
};
