// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/delete_key.h"
#include "key_window/keyboard_scale.h"

#include "core/twips.h"

DeleteKey::DeleteKey(QWidget *parent)
    : PushButton(QStringLiteral("\u232B"), parent)
{
    setObjectName(QStringLiteral("deleteKey"));
    // In the right column, beside the return key.
    placeDesigned(this, twipsRect(8040, 120, 495, 495));
    // The sign as large as the return key's arrow beside it.
    QFont signFont = font();
    signFont.setPointSizeF(15.75);
    setFont(signFont);
    setAccessibleName(QStringLiteral("Rücktaste"));
    setAccessibleDescription(QStringLiteral("Löscht die Auswahl oder das Zeichen vor der Schreibmarke im Text"));
    setToolTip(QStringLiteral("Rücktaste"));
}
