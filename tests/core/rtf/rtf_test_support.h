// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/rtf/rtf_reader.h"
#include "support/format_at.h"

#include <QFile>
#include <QFont>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <memory>

/// Helpers the RTF tests share: load files, describe formats and read a document's paragraphs.
namespace RtfTestSupport {

/// A new document holding what the reader makes of an RTF document.
inline std::unique_ptr<QTextDocument> readRtf(QByteArrayView rtf)
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    Rtf::insertDocument(cursor, rtf);
    return document;
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

/// The paragraphs of a document, each with its line separators and no-break spaces as they are.
inline QStringList paragraphs(const QTextDocument &document)
{
    QStringList result;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        result << block.text();
    return result;
}

inline QString plainText(const QTextDocument &document)
{
    return paragraphs(document).join(u'\n');
}

/// The properties a format states itself, so a test sees what the reader set and what it left alone.
inline QString describeStated(const QTextCharFormat &format)
{
    QStringList parts;
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty())
        parts << QStringLiteral("family=") + families.join(u',');
    if (format.hasProperty(QTextFormat::FontPointSize))
        parts << QStringLiteral("size=") + QString::number(format.fontPointSize());
    if (format.hasProperty(QTextFormat::FontWeight))
        parts << (format.fontWeight() >= QFont::DemiBold ? QStringLiteral("bold") : QStringLiteral("notbold"));
    if (format.hasProperty(QTextFormat::FontItalic))
        parts << (format.fontItalic() ? QStringLiteral("italic") : QStringLiteral("notitalic"));
    if (format.hasProperty(QTextFormat::TextUnderlineStyle) || format.hasProperty(QTextFormat::FontUnderline))
        parts << (format.fontUnderline() ? QStringLiteral("underline") : QStringLiteral("notunderline"));
    if (format.hasProperty(QTextFormat::FontStrikeOut))
        parts << (format.fontStrikeOut() ? QStringLiteral("strike") : QStringLiteral("notstrike"));
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        parts << QStringLiteral("color=") + format.foreground().color().name();
    return parts.join(u' ');
}

/// What a reader of the text sees, with the document's default font standing in for what is not stated.
inline QString describeEffective(const QTextCharFormat &format, const QFont &defaultFont)
{
    QStringList families = format.fontFamilies().toStringList();
    const QString family = families.isEmpty() ? defaultFont.family() : families.first();
    const double size =
        format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : defaultFont.pointSizeF();
    QStringList parts{QStringLiteral("family=") + family, QStringLiteral("size=") + QString::number(size)};
    if (format.fontWeight() >= QFont::DemiBold)
        parts << QStringLiteral("bold");
    if (format.fontItalic())
        parts << QStringLiteral("italic");
    if (format.fontUnderline())
        parts << QStringLiteral("underline");
    if (format.fontStrikeOut())
        parts << QStringLiteral("strike");
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        parts << QStringLiteral("color=") + format.foreground().color().name();
    return parts.join(u' ');
}

/// The format of the first character of the first occurrence of a text; an empty format if it is missing.
inline QTextCharFormat formatOf(const QTextDocument &document, const QString &text)
{
    const int position = plainText(document).indexOf(text);
    return position < 0 ? QTextCharFormat() : formatAt(document, position);
}

} // namespace RtfTestSupport
