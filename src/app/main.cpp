// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/running_program.h"
#include "platform/clipboard.h"
#include "platform/desktop_identity.h"
#include "platform/font_chooser.h"
#include "platform/german_translations.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tastenbrett"));
    installDesktopIdentity();
    installGermanTranslations(application);

    SystemClipboard clipboard;
    FontDialogChooser fontChooser;
    RunningProgram program(clipboard, fontChooser);
    program.show();
    return QApplication::exec();
}
