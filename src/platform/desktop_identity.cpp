#include "platform/desktop_identity.h"

#include <QGuiApplication>
#include <QIcon>

void installDesktopIdentity()
{
    const QString id = QStringLiteral(TASTENBRETT_APP_ID);
    QGuiApplication::setDesktopFileName(id);
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(id)));
}
