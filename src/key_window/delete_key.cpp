// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/delete_key.h"

#include "core/twips.h"
#include "editor_window/editor_window_host.h"
#include "editor_window/rich_text_surface.h"

DeleteKey::DeleteKey(EditorWindowHost &editor, QWidget *parent)
    : PushButton(QStringLiteral("\u232B"), parent)
{
    setObjectName(QStringLiteral("deleteKey"));
    // In the right column, beside the return key.
    setGeometry(twipsRect(8040, 120, 495, 495));
    // The sign as large as the return key's arrow beside it.
    QFont signFont = font();
    signFont.setPointSizeF(15.75);
    setFont(signFont);
    setAccessibleName(QStringLiteral("Rücktaste"));
    setAccessibleDescription(QStringLiteral("Löscht die Auswahl oder das Zeichen vor der Schreibmarke im Text"));
    setToolTip(QStringLiteral("Rücktaste"));
    // Like every button of the key window, it first brings back an editor the user closed.
    connect(this, &QPushButton::clicked, this, [&editor] {
        editor.bringBack();
        editor.RichTextBox1().deleteBackward();
    });
}
