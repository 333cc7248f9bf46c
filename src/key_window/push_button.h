// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPushButton>

/// A button of the key window. The keyboard presses it with Space, as any button, and also with Enter,
/// which a plain QPushButton outside a dialog ignores unless it is a default button, whose frame would
/// change the keys' look. One press is one click: a held key does not repeat it.
class PushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit PushButton(const QString &text = QString(), QWidget *parent = nullptr);

    /// For a button of fixed width whose text the window's font makes too wide: a smaller font, down to a
    /// limit, so the whole text shows instead of being cut at both ends.
    void shrinkFontToFitText();

    /// Draws the text in the palette's placeholder colour: for signs that stand in for characters that
    /// show nothing, and are not what the button gives.
    void setTextDimmed(bool dimmed);
    bool isTextDimmed() const { return m_textDimmed; }
    /// A few characters in a small font in the top right corner, beside the text's small letters: what
    /// the button holds. Empty for none.
    void setNote(const QString &note, bool dimmed = false);
    QString note() const { return m_note; }
    bool isNoteDimmed() const { return m_noteDimmed; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_textDimmed = false;
    QString m_note;
    bool m_noteDimmed = false;
};
