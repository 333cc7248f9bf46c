// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop_identity.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

void installDesktopIdentity()
{
    QGuiApplication::setDesktopFileName(QStringLiteral(TASTENBRETT_APP_ID));
    // The icon's images are drawn from its SVG when the program is built, as raw RGBA bytes (see
    // render_icon.cpp): no image reader, so no image plugin is loaded at start.
    QIcon icon;
    for (const int size : {TASTENBRETT_ICON_SIZES}) {
        QFile file(QStringLiteral(":/icons/%1.rgba").arg(size));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        if (bytes.size() != qsizetype(size) * size * 4)
            continue;
        const QImage image(reinterpret_cast<const uchar *>(bytes.constData()), size, size, size * 4,
                           QImage::Format_RGBA8888_Premultiplied);
        // fromImage copies the pixels before the bytes go.
        icon.addPixmap(QPixmap::fromImage(image));
    }
    QGuiApplication::setWindowIcon(icon);
}
