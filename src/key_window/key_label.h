// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class RichTextSurface;

/// What a key types: plain text, or an RTF document, which types the formatted text it describes.
/// Which of the two a label is, is decided here, once, when the label is made; everything else asks.
class KeyLabel
{
public:
    KeyLabel() = default;
    explicit KeyLabel(QString text);

    const QString &text() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }
    bool isRtf() const { return m_rtf; }

    /// Writes the label as the editor's selection: it replaces the selection, or goes in at the caret.
    void typeInto(RichTextSurface &document) const;
    /// The label in upper or lower case. An RTF document stays as it is: its control words are lower
    /// case by definition.
    KeyLabel toUpper() const;
    KeyLabel toLower() const;

private:
    QString m_text;
    bool m_rtf = false;
};
