// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTextDocument>

/// A text document that reads nothing. QTextDocument by itself loads the file (or Qt resource) that an
/// image in it names as soon as it lays out or paints that image. Nothing this program shows comes from
/// a file, so whatever a document or the clipboard names, every resource this document asks for is
/// empty.
class InertTextDocument : public QTextDocument
{
    Q_OBJECT

public:
    explicit InertTextDocument(QObject *parent = nullptr);

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};
