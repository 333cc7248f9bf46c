// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/kept_state.h"
#include "app/running_program.h"
#include "platform/clipboard.h"
#include "platform/desktop_identity.h"
#include "platform/font_chooser.h"
#include "platform/german_translations.h"
#include "platform/single_instance.h"
#include "platform/state_folder.h"
#include "platform/termination_signals.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tastenbrett"));
    installDesktopIdentity();
    installGermanTranslations(application);

    // One program per user: a second start brings the first one's windows forward, so two never write
    // over each other's kept text.
    StateFolder folder(StateFolder::defaultPath());
    const bool folderReady = folder.prepare();
    SingleInstance instance(folder.path());
    const SingleInstance::Role role = folderReady ? instance.start() : SingleInstance::Role::Alone;
    if (role == SingleInstance::Role::Second)
        return 0;
    std::optional<StateFolder> keptIn;
    QString whyNot = folder.error();
    if (role == SingleInstance::Role::First)
        keptIn = folder;
    else if (folderReady)
        whyNot = QStringLiteral("Das Programm läuft schon, antwortet aber nicht.");

    SystemClipboard clipboard;
    FontDialogChooser fontChooser;
    RunningProgram program(clipboard, fontChooser);
    KeptState kept(program, keptIn, whyNot);
    kept.restore();
    QObject::connect(&instance, &SingleInstance::activationRequested, &application,
                     [&program] { program.bringForward(); });
    // Whatever ends the run, both windows closed or the session, what is not kept yet is written first.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &application, &QApplication::quit);
    QObject::connect(&application, &QApplication::aboutToQuit, &application, [&kept] { kept.saveNow(); });
    program.show();
    kept.tell();
    return QApplication::exec();
}
