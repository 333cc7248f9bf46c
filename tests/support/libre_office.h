// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "support/test_run.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>

#include <map>

/// LibreOffice as an independent reader of RTF: it converts documents to flat ODF, and the character
/// formats it applies to each run of text are read from there, so that two documents can be compared
/// by what LibreOffice makes of them rather than by their bytes.
namespace LibreOffice {

inline QString program()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}


/// Converts RTF documents to flat ODF in one run of LibreOffice, with a profile of its own so that
/// parallel runs do not collide. Returns one flat ODF document per input, empty where conversion failed.
inline QList<QByteArray> toFlatOdf(const QList<QByteArray> &rtfDocuments)
{
    QList<QByteArray> converted(rtfDocuments.size());
    QTemporaryDir dir;
    if (!dir.isValid() || rtfDocuments.isEmpty())
        return converted;
    QStringList arguments{QStringLiteral("-env:UserInstallation=") +
                              QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
                          QStringLiteral("--headless"),
                          QStringLiteral("--convert-to"),
                          QStringLiteral("fodt"),
                          QStringLiteral("--outdir"),
                          dir.path()};
    for (qsizetype i = 0; i < rtfDocuments.size(); ++i) {
        const QString path = dir.filePath(QStringLiteral("doc%1.rtf").arg(i));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return converted;
        file.write(rtfDocuments.at(i));
        arguments << path;
    }
    QProcess process;
    process.start(program(), arguments);
    if (!process.waitForFinished(300000)) {
        process.kill();
        process.waitForFinished();
        return converted;
    }
    for (qsizetype i = 0; i < rtfDocuments.size(); ++i) {
        QFile file(dir.filePath(QStringLiteral("doc%1.fodt").arg(i)));
        if (file.open(QIODevice::ReadOnly))
            converted[i] = file.readAll();
    }
    return converted;
}

namespace Detail {

// The character properties compared, with the values that mean "nothing" and so count as unstated. These
// are the standard ODF properties; LibreOffice's own extensions (loext:) record where a format came from
// for its Word filters, not what the text shows.
inline const QHash<QString, QStringList> &comparedProperties()
{
    static const QHash<QString, QStringList> properties{
        {QStringLiteral("style:font-name"), {}},
        {QStringLiteral("fo:font-size"), {}},
        {QStringLiteral("fo:font-weight"), {QStringLiteral("normal")}},
        {QStringLiteral("fo:font-style"), {QStringLiteral("normal")}},
        {QStringLiteral("fo:color"), {}},
        {QStringLiteral("fo:background-color"), {QStringLiteral("transparent")}},
        {QStringLiteral("style:text-position"), {QStringLiteral("0% 100%")}},
        {QStringLiteral("fo:text-transform"), {QStringLiteral("none")}},
        {QStringLiteral("fo:font-variant"), {QStringLiteral("normal")}},
        {QStringLiteral("fo:letter-spacing"), {QStringLiteral("normal")}},
        {QStringLiteral("style:text-underline-style"), {QStringLiteral("none")}},
        {QStringLiteral("style:text-underline-type"), {QStringLiteral("none")}},
        {QStringLiteral("style:text-underline-width"), {}},
        {QStringLiteral("style:text-underline-mode"), {}},
        {QStringLiteral("style:text-line-through-style"), {QStringLiteral("none")}},
        {QStringLiteral("style:text-line-through-type"), {QStringLiteral("none")}},
        {QStringLiteral("style:text-line-through-mode"), {}},
    };
    return properties;
}

// The paragraph properties compared: alignment, indents, space before and after, line spacing. Lengths that
// are zero, in any unit, count as unstated.
inline const QHash<QString, QStringList> &comparedParagraphProperties()
{
    static const QHash<QString, QStringList> properties{
        {QStringLiteral("fo:text-align"), {QStringLiteral("start"), QStringLiteral("left")}},
        {QStringLiteral("fo:margin-left"), {}},
        {QStringLiteral("fo:margin-right"), {}},
        {QStringLiteral("fo:text-indent"), {}},
        {QStringLiteral("fo:margin-top"), {}},
        {QStringLiteral("fo:margin-bottom"), {}},
        {QStringLiteral("fo:line-height"), {QStringLiteral("100%"), QStringLiteral("normal")}},
        {QStringLiteral("style:line-height-at-least"), {}},
        {QStringLiteral("style:line-spacing"), {}},
    };
    return properties;
}

inline bool isZeroLength(const QString &value)
{
    qsizetype digits = 0;
    while (digits < value.size() &&
           (value.at(digits).isDigit() || value.at(digits) == u'.' || value.at(digits) == u'-'))
        ++digits;
    bool number = false;
    return digits > 0 && value.left(digits).toDouble(&number) == 0 && number;
}

using Properties = std::map<QString, QString>;

struct Style
{
    QString parent;
    Properties properties;
    Properties paragraphProperties;
};

class FlatOdfReader
{
public:
    explicit FlatOdfReader(const QByteArray &flatOdf)
        : m_xml(flatOdf)
    {}

    /// The paragraphs as "[paragraph format] text".
    QStringList paragraphFormats() const { return m_paragraphFormats; }

    QStringList read()
    {
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (!m_xml.isStartElement())
                continue;
            const QString name = m_xml.qualifiedName().toString();
            if (name == u"style:style" || name == u"style:default-style")
                readStyle(name == u"style:default-style");
            else if (name == u"text:p" || name == u"text:h")
                readParagraph();
        }
        if (m_xml.hasError())
            return {QStringLiteral("unreadable flat ODF: ") + m_xml.errorString()};
        // A last paragraph mark may or may not open an empty paragraph; empty ones at the end say nothing.
        while (!m_paragraphs.isEmpty() && m_paragraphs.last().isEmpty()) {
            m_paragraphs.removeLast();
            m_paragraphFormats.removeLast();
        }
        return m_paragraphs;
    }

private:
    QString attribute(const char *name) const { return m_xml.attributes().value(QLatin1String(name)).toString(); }

    void readStyle(bool isDefault)
    {
        const QString family = attribute("style:family");
        const QString key = isDefault ? QStringLiteral("default:") + family : family + u':' + attribute("style:name");
        Style &style = m_styles[key];
        style.parent = attribute("style:parent-style-name");
        if (!isDefault && style.parent.isEmpty())
            style.parent = QStringLiteral("default");
        const QString styleElement = m_xml.qualifiedName().toString();
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isEndElement() && m_xml.qualifiedName() == styleElement)
                return;
            if (m_xml.isStartElement() && m_xml.qualifiedName() == u"style:text-properties") {
                for (const QXmlStreamAttribute &attribute : m_xml.attributes())
                    style.properties[attribute.qualifiedName().toString()] = attribute.value().toString();
            }
            if (m_xml.isStartElement() && m_xml.qualifiedName() == u"style:paragraph-properties") {
                for (const QXmlStreamAttribute &attribute : m_xml.attributes())
                    style.paragraphProperties[attribute.qualifiedName().toString()] = attribute.value().toString();
            }
        }
    }

    // A style's properties with those of its parents (and the family's default) beneath them.
    void applyStyle(Properties &into, const QString &family, const QString &name, int depth = 0,
                    Properties Style::*which = &Style::properties) const
    {
        if (name.isEmpty() || depth > 32)
            return;
        const bool isDefault = name == u"default";
        const auto found = m_styles.constFind(isDefault ? QStringLiteral("default:") + family : family + u':' + name);
        if (found == m_styles.cend())
            return;
        if (!isDefault)
            applyStyle(into, family, found->parent, depth + 1, which);
        for (const auto &[property, value] : (*found).*which)
            into[property] = value;
    }

    QString describeParagraph(const Properties &properties) const
    {
        QStringList parts;
        for (const auto &[property, value] : properties) {
            const auto compared = comparedParagraphProperties().constFind(property);
            if (compared != comparedParagraphProperties().cend() && !compared->contains(value) && !isZeroLength(value))
                parts << property + u'=' + value;
        }
        return parts.join(u' ');
    }

    QString describe(const Properties &properties) const
    {
        QStringList parts;
        for (const auto &[property, value] : properties) {
            const auto compared = comparedProperties().constFind(property);
            if (compared != comparedProperties().cend() && !compared->contains(value))
                parts << property + u'=' + value;
        }
        return parts.join(u' ');
    }

    void append(const Properties &properties, const QString &text)
    {
        const QString format = describe(properties);
        if (m_runs.isEmpty() || m_runFormat != format) {
            m_runs << QStringLiteral("[%1] ").arg(format);
            m_runFormat = format;
        }
        m_runs.last() += text;
    }

    void readParagraph()
    {
        Properties paragraph;
        applyStyle(paragraph, QStringLiteral("paragraph"), QStringLiteral("default"));
        applyStyle(paragraph, QStringLiteral("paragraph"), attribute("text:style-name"));
        Properties paragraphFormat;
        applyStyle(paragraphFormat, QStringLiteral("paragraph"), QStringLiteral("default"), 0,
                   &Style::paragraphProperties);
        applyStyle(paragraphFormat, QStringLiteral("paragraph"), attribute("text:style-name"), 0,
                   &Style::paragraphProperties);
        QString text;
        QList<Properties> spans{paragraph};
        m_runs.clear();
        int depth = 1;
        while (!m_xml.atEnd() && depth > 0) {
            m_xml.readNext();
            if (m_xml.isCharacters()) {
                append(spans.last(), m_xml.text().toString());
                text += m_xml.text();
            } else if (m_xml.isStartElement()) {
                ++depth;
                const QString name = m_xml.qualifiedName().toString();
                Properties span = spans.last();
                if (name == u"text:span")
                    applyStyle(span, QStringLiteral("text"), attribute("text:style-name"));
                else if (name == u"text:s")
                    append(span, QString(qMax(1, attribute("text:c").toInt()), u' '));
                else if (name == u"text:tab")
                    append(span, QStringLiteral("\t"));
                else if (name == u"text:line-break")
                    append(span, QStringLiteral("\n"));
                spans << span;
            } else if (m_xml.isEndElement()) {
                --depth;
                spans.removeLast();
            }
        }
        m_paragraphs << m_runs.join(QString());
        m_paragraphFormats << QStringLiteral("[%1] %2").arg(describeParagraph(paragraphFormat), text);
    }

    QXmlStreamReader m_xml;
    QHash<QString, Style> m_styles;
    QStringList m_paragraphs;
    QStringList m_paragraphFormats;
    QStringList m_runs;
    QString m_runFormat;
};

} // namespace Detail

/// Each paragraph of a flat ODF document as runs of equal character format, "[format] text", where the
/// format lists the compared character properties that LibreOffice applies to the run (through paragraph
/// and text styles and their parents), leaving out values that mean "none".
inline QStringList characterRuns(const QByteArray &flatOdf)
{
    return Detail::FlatOdfReader(flatOdf).read();
}

/// Each paragraph of a flat ODF document as "[format] text", where the format lists the compared paragraph
/// properties that LibreOffice gives it (through its paragraph style and the style's parents), leaving out
/// values that mean "none".
inline QStringList paragraphFormats(const QByteArray &flatOdf)
{
    Detail::FlatOdfReader reader(flatOdf);
    reader.read();
    return reader.paragraphFormats();
}

} // namespace LibreOffice

/// Skips the test function when LibreOffice is not installed, or fails it under ./test.
#define TASTENBRETT_REQUIRE_LIBRE_OFFICE() TASTENBRETT_REQUIRE_PROGRAM("soffice", "libreoffice-writer-nogui")
