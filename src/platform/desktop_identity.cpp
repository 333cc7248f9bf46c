#include "platform/desktop_identity.h"

#include <QGuiApplication>
#include <QIcon>

void installDesktopIdentity(QGuiApplication &application)
{
    const QString id = QStringLiteral(TASTENBRETT_APP_ID);
    application.setDesktopFileName(id);
    application.setWindowIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(id)));
}
