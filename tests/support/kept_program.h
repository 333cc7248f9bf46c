// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/kept_state.h"
#include "support/program.h"

#include <functional>

/// The program keeping its state in a folder (a temporary one: never the user's), started as the
/// program starts: what was kept is restored, then both windows show. Ending it as the program ends
/// (end()) writes what is not kept yet; destroying it without end() is a crash after the last write.
/// `prepare` sets up, before the restore, what the program finds at its start: a test's word table.
template<typename ClipboardType> struct KeptProgramWith : ProgramActions<KeptProgramWith<ClipboardType>>
{
    ClipboardType clipboard;
    FakeFontChooser fontChooser;
    RunningProgram running{clipboard, fontChooser};
    KeptState kept;

    explicit KeptProgramWith(const QString &folder, KeptStateTiming timing = {},
                             const std::function<void(RunningProgram &)> &prepare = {})
        : kept(running, preparedFolder(folder), QStringLiteral("kein Ordner"), timing)
    {
        if (prepare)
            prepare(running);
        kept.restore();
        running.show();
        kept.tell();
    }
    static std::optional<StateFolder> preparedFolder(const QString &path)
    {
        StateFolder folder(path);
        if (!folder.prepare())
            return std::nullopt;
        return folder;
    }
    /// Closes both windows, as a person ends the program, and writes what is not kept yet.
    void end()
    {
        this->keys().close();
        this->form1().close();
        kept.saveNow();
    }
};

/// The kept program with an in-memory clipboard.
using KeptProgram = KeptProgramWith<FakeClipboard>;
