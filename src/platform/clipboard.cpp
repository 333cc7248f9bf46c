#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void SystemClipboard::replace(std::unique_ptr<QMimeData> data)
{
    // QClipboard takes ownership of the data.
    QGuiApplication::clipboard()->setMimeData(data.release());
}

QString SystemClipboard::text() const
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText() ? data->text() : QString();
}
