// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/running_program.h"
#include "editor_window/editor_window_host.h"
#include "editor_window/form1.h"
#include "editor_window/rich_text_box.h"
#include "key_window/form2.h"
#include "key_window/key_button.h"
#include "key_window/key_table.h"
#include "support/fake_clipboard.h"
#include "support/fake_font_chooser.h"

#include <QComboBox>
#include <QPushButton>

/// What a test does with both windows, for a fixture that holds them as `running`.
template<typename Fixture> struct ProgramActions
{
    Form2 &keys() { return fixture().running.keyWindow(); }
    Form1 &form1() { return fixture().running.editor().form1(); }
    RichTextBox &editor() { return *form1().richTextBox(); }
    void click(int key) { keys().key(key)->click(); }
    void reassign(const QString &fieldText)
    {
        keys().characterList()->setEditText(fieldText);
        keys().reassignButton()->click();
    }
    QStringList labels()
    {
        QStringList result;
        for (int index = 0; index < KeyTable::KeyCount; ++index)
            result << keys().key(index)->label();
        return result;
    }

private:
    Fixture &fixture() { return static_cast<Fixture &>(*this); }
};

/// Both windows with a fake font dialog and the given clipboard, shown as at start-up. Windows makes them:
/// the running program, or the key window over an editor alone (support/key_window_alone.h).
template<typename ClipboardType, typename Windows = RunningProgram>
struct ProgramWith : ProgramActions<ProgramWith<ClipboardType, Windows>>
{
    ClipboardType clipboard;
    FakeFontChooser fontChooser;
    Windows running{clipboard, fontChooser};

    ProgramWith() { running.show(); }
};

/// The program with an in-memory clipboard.
using Program = ProgramWith<FakeClipboard>;
