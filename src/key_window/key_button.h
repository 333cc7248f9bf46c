// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "key_window/key_label.h"
#include "key_window/push_button.h"

/// A key of the key window. Its label is what it types; the button shows the label as written,
/// without taking '&' as a shortcut marker, and paints no more of a huge label than can fit. A label of
/// characters that show nothing (spaces, tabs, line breaks, soft hyphens) shows their stand-ins (␣, ␉, …)
/// dimmed, so that it does not look like a blank key. A screen reader calls the key by what it types, a
/// blank key "leere Taste", and its description begins with "Großbuchstabe" while the key types a capital
/// letter.
class KeyButton : public PushButton
{
    Q_OBJECT

public:
    /// What a key shows for a label.
    struct Face
    {
        QString text;
        // The text is the stand-ins of a label that shows nothing, drawn dimmed.
        bool standIns = false;
    };
    static Face faceOf(const KeyLabel &label);

    explicit KeyButton(QWidget *parent = nullptr);

    /// The label's text as it is typed, also while the key shows stand-ins for it.
    QString label() const { return m_label.text(); }
    const KeyLabel &keyLabel() const { return m_label; }
    void setLabel(const QString &label) { setLabel(KeyLabel(label)); }
    void setLabel(const KeyLabel &label);
    /// What the key says about itself besides its name: its place and what it does.
    void setDescription(const QString &description);

signals:
    /// The key shows and types another label now.
    void labelChanged();

private:
    void describe();

    KeyLabel m_label;
    QString m_description;
};
