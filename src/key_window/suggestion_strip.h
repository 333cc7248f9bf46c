// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "key_window/push_button.h"

#include <QFont>
#include <QObject>
#include <QStringList>

#include <array>

class QWidget;

/// A suggestion's button. Its word shows whole where it fits; a longer one in a smaller font, down to
/// MinimumFontScale of the button's font but not below MinimumPointSize, and where even that is too
/// wide, shortened in the middle with "…", so that both its beginning and its end show.
class SuggestionButton : public PushButton
{
    Q_OBJECT

public:
    static constexpr qreal MinimumFontScale = 0.75;
    static constexpr qreal MinimumPointSize = 7;

    explicit SuggestionButton(QWidget *parent = nullptr);

    QString word() const { return m_word; }
    void setWord(const QString &word);

    struct Label
    {
        QFont font;
        QString text;
    };
    /// How the word shows at the button's size and font now.
    Label shownLabel() const;
    /// The width the word's label may take.
    int labelWidth() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_word;
    /// The last label worked out, and for what.
    mutable Label m_label;
    mutable QFont m_labelFor;
    mutable int m_labelWidth = -1;
    mutable QString m_labelWord;
};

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
    SuggestionButton *button(int slot) const { return m_buttons[size_t(slot)]; }
    QStringList words() const { return m_words; }
    void setWords(const QStringList &words);
    bool isShown() const { return m_buttons[0] != nullptr; }
    void setShown(bool shown);

signals:
    void chosen(int slot);

private:
    void showWord(int slot);

    QWidget *m_window;
    std::array<SuggestionButton *, SlotCount> m_buttons{};
    QStringList m_words;
};
