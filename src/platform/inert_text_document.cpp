// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/inert_text_document.h"

#include <QByteArray>

InertTextDocument::InertTextDocument(QObject *parent)
    : QTextDocument(parent)
{}

QVariant InertTextDocument::loadResource(int, const QUrl &)
{
    // A valid, empty answer: an invalid one would send the document on to a resource provider.
    return QVariant(QByteArray());
}
