// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QWidget>

/// A window of choices that opens in front of the key window for those who work it by dwell or one switch
/// (the character grid, the font chooser). While it shows, dwell and scanning work in it alone: its own
/// groups light, the key window's controls wait. It is not modal, so a resting pointer and the switch keep
/// working, and it has its own way out; Escape closes it too.
class AccessPanel : public QWidget
{
    Q_OBJECT

public:
    /// A window of its own in front of `owner`, which owns it.
    explicit AccessPanel(QWidget *owner);

    /// The groups scanning lights, each with its controls from left to right; the last leads out.
    virtual QList<QList<QWidget *>> scanGroups() const = 0;

    /// Shows the panel over its owner's top left corner, moved as far as needed to lie on the screen.
    void showOverOwner();

    /// Shows the controls `factor` times their size at the designed key window, as the key window's own
    /// grew, or as large as still fits the owner's screen; never smaller than designed.
    void growTo(qreal factor);
    /// How many times its designed size the panel shows.
    qreal grownBy() const { return m_grownBy; }

signals:
    /// The panel closed: by its way out, by a choice, or by the window system.
    void closed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void growBy(qreal ratio);

    qreal m_grownBy = 1;
};
