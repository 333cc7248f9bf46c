// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "key_window/push_button.h"

/// "⌫", the delete key ("Rücktaste"): the key window deletes the editor's selection with it, or else the
/// character before the caret. It is no key of the key group, so it types nothing and never takes a
/// pending label.
class DeleteKey : public PushButton
{
    Q_OBJECT

public:
    explicit DeleteKey(QWidget *parent);
};
