#include "editor_window/startup.h"
#include "platform/clipboard.h"
#include "platform/font_chooser.h"
#include "platform/german_translations.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tastenbrett"));
    installGermanTranslations(application);

    SystemClipboard clipboard;
    FontDialogChooser fontChooser;
    Startup startup(clipboard, fontChooser);
    startup.show();
    return QApplication::exec();
}
