// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/clipboard.h"

#include "platform/rtf_mime_data.h"
#ifdef Q_OS_MACOS
#include "platform/mac_rtf_pasteboard.h"
#endif

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void SystemClipboard::replace(std::unique_ptr<QMimeData> data)
{
#ifdef Q_OS_MACOS
    const auto *rtfData = qobject_cast<const RtfMimeData *>(data.get());
    const QByteArray rtf = rtfData ? rtfData->rtf() : QByteArray();
#endif
    // QClipboard takes ownership of the data.
    QClipboard *clipboard = QGuiApplication::clipboard();
    QMimeData *handedOver = data.release();
    clipboard->setMimeData(handedOver);
#ifdef Q_OS_LINUX
    // Wayland only: where the compositor offers no seat (and so no clipboard), Qt 6.4's Wayland plugin
    // neither keeps nor frees the data it was given. Whatever it keeps, it hands back as the
    // clipboard's data; anything else was dropped, and is ours to free.
    if (QGuiApplication::platformName() == u"wayland" && clipboard->mimeData() != handedOver)
        delete handedOver;
#endif
#ifdef Q_OS_MACOS
    if (!rtf.isNull())
        addRtfToGeneralPasteboard(rtf);
#endif
}

QString SystemClipboard::text() const
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText() ? data->text() : QString();
}
