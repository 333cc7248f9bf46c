// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/rtf_mime_data.h"

#include "core/rtf/rtf_reader.h"
#include "platform/busy_cursor.h"
#include "platform/inert_text_document.h"

#include <QTextCursor>
#include <QTextDocument>

namespace {

const QString HtmlFormat = QStringLiteral("text/html");
const QString TextFormat = QStringLiteral("text/plain");

} // namespace

RtfMimeData::RtfMimeData(QByteArray rtf)
    : m_rtf(std::move(rtf))
{}

RtfMimeData::~RtfMimeData() = default;

QString RtfMimeData::rtfFormat()
{
#ifdef Q_OS_WIN
    // Qt registers an unknown MIME name as a private format on Windows; this key is the real one.
    return QStringLiteral("Rich Text Format");
#else
    return QStringLiteral("text/rtf");
#endif
}

QStringList RtfMimeData::formats() const
{
    return {rtfFormat(), HtmlFormat, TextFormat};
}

bool RtfMimeData::hasFormat(const QString &mimeType) const
{
    return formats().contains(mimeType);
}

const QTextDocument &RtfMimeData::document() const
{
    if (!m_document) {
        // A program asking for the text of a copied book waits a few seconds: show it.
        constexpr qsizetype LargeRtf = 4'000'000;
        const BusyCursor busy(m_rtf.size() > LargeRtf);
        m_document = std::make_unique<InertTextDocument>();
        QTextCursor cursor(m_document.get());
        Rtf::insertDocument(cursor, QByteArrayView(m_rtf));
    }
    return *m_document;
}

QVariant RtfMimeData::retrieveData(const QString &mimeType, QMetaType type) const
{
    if (mimeType == rtfFormat())
        return m_rtf;
    if (mimeType == HtmlFormat)
        return document().toHtml();
    if (mimeType == TextFormat) {
        QString text = document().toRawText();
        text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
        return text;
    }
    return QMimeData::retrieveData(mimeType, type);
}
