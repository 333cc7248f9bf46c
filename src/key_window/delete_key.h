// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "key_window/push_button.h"

class EditorWindowHost;

/// "⌫", the delete key ("Rücktaste"): deletes the editor's selection, or else the character before the
/// caret. It is no key of the key group, so it types nothing and never takes a pending label.
class DeleteKey : public PushButton
{
    Q_OBJECT

public:
    DeleteKey(EditorWindowHost &editor, QWidget *parent);
};
