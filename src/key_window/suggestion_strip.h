// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QStringList>

#include <array>

class PushButton;
class QWidget;

/// The five suggestion buttons below the function row, shown while "Vorschläge" is on. Each shows the
/// word it writes and is called by it for a screen reader; an empty slot is blank and disabled, so the
/// buttons keep their places. A click on one emits chosen() with its slot. The buttons exist only while
/// the strip is shown: switched off, the window holds exactly the designed controls, for a screen reader
/// too.
class SuggestionStrip : public QObject
{
    Q_OBJECT

public:
    static constexpr int SlotCount = 5;

    explicit SuggestionStrip(QWidget *window);

    /// The button of a slot, or nullptr while the strip is not shown.
    PushButton *button(int slot) const { return m_buttons[size_t(slot)]; }
    QStringList words() const { return m_words; }
    void setWords(const QStringList &words);
    bool isShown() const { return m_buttons[0] != nullptr; }
    void setShown(bool shown);

signals:
    void chosen(int slot);

private:
    void showWord(int slot);

    QWidget *m_window;
    std::array<PushButton *, SlotCount> m_buttons{};
    QStringList m_words;
};
