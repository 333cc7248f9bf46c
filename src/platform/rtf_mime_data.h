// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QMimeData>

#include <memory>

class QTextDocument;

/// Clipboard contents made from one RTF document. The RTF is offered under the name each platform's
/// programs read; HTML (for browsers and mail) and plain text (for everything else, and for our own
/// "Einfügen") are made from it only when a program asks for them, so copying a large selection does
/// not wait for formats nobody wants.
class RtfMimeData : public QMimeData
{
    Q_OBJECT

public:
    explicit RtfMimeData(QByteArray rtf);
    ~RtfMimeData() override;

    /// "text/rtf" on X11 and Wayland; the registered "Rich Text Format" on Windows.
    static QString rtfFormat();
    QByteArray rtf() const { return m_rtf; }

    QStringList formats() const override;
    bool hasFormat(const QString &mimeType) const override;

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override;

private:
    const QTextDocument &document() const;

    QByteArray m_rtf;
    mutable std::unique_ptr<QTextDocument> m_document;
};
