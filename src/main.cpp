// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor_window/editor_window_host.h"
#include "editor_window/startup.h"
#include "key_window/form2.h"
#include "platform/clipboard.h"
#include "platform/desktop_identity.h"
#include "platform/font_chooser.h"
#include "platform/german_translations.h"

#include <QApplication>

// Starts the program. The application object comes first, as the desktop identity and the
// translations need it. The clipboard and font chooser are declared before the startup object,
// whose factory builds a Form2 on them by reference for an editor host, so they outlive it.
int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tastenbrett"));
    installDesktopIdentity();
    installGermanTranslations(application);

    SystemClipboard clipboard;
    FontDialogChooser fontChooser;
    Startup startup([&](EditorWindowHost &editor) { return std::make_unique<Form2>(editor, clipboard, fontChooser); });
    startup.show();
    return QApplication::exec();
}
