// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "editor_window/rich_text_surface.h"

#include <QList>
#include <QObject>

#include <array>

class PushButton;
class QWidget;

/// A strip of seven buttons that move the editor's caret and select, for those who work the key window by
/// dwell or one switch and so cannot reach the editor's text: a character back and forward, a word back
/// and forward, to the text's start and end, and everything selected. They type nothing. Like the
/// suggestion strip, its buttons exist only while it is shown, so with dwell and scanning off the window
/// holds exactly its designed controls.
class CaretStrip : public QObject
{
    Q_OBJECT

public:
    static constexpr int ButtonCount = 7;

    explicit CaretStrip(QWidget *window);

    /// The button of a place, or nullptr while the strip is not shown.
    PushButton *button(int place) const { return m_buttons[size_t(place)]; }
    QList<QWidget *> buttons() const;
    bool isShown() const { return m_buttons[0] != nullptr; }
    /// Shows the strip below what ends at this height of the window, in twips, or hides it.
    void setShown(bool shown, int topTwips);
    /// What the button of a place does.
    static CaretMove moveOf(int place);

signals:
    void moveChosen(CaretMove move);

private:
    QWidget *m_window;
    std::array<PushButton *, ButtonCount> m_buttons{};
};
