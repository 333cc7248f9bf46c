// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop_identity.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>

void installDesktopIdentity()
{
    QGuiApplication::setDesktopFileName(QStringLiteral(TASTENBRETT_APP_ID));
    // The icon's images are drawn from its SVG when the program is built, as raw RGBA bytes (see
    // render_icon.cpp): no image reader, so no image plugin is loaded at start. They are stored
    // uncompressed and read where they lie: unpacking them cost a hundredth of start-up's instructions.
    QIcon icon;
    for (const int size : {TASTENBRETT_ICON_SIZES}) {
        const QResource resource(QStringLiteral(":/icons/%1.rgba").arg(size));
        const QByteArray bytes = resource.uncompressedData();
        if (bytes.size() != qsizetype(size) * size * 4)
            continue;
        const QImage image(reinterpret_cast<const uchar *>(bytes.constData()), size, size, size * 4,
                           QImage::Format_RGBA8888_Premultiplied);
        // fromImage copies the pixels, so the icon does not depend on where they lie.
        icon.addPixmap(QPixmap::fromImage(image));
    }
    QGuiApplication::setWindowIcon(icon);
}
