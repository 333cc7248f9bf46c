// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mixed_document.h"

#include <iterator>

namespace MixedDocument {

namespace {

// The header shared by rtf() and rtfWithParagraphFormats(): font 0 and font 1 back the \f1 runs,
// and colour entry 1 is the red that \cf1 picks. The group it opens is closed by the final '}'.
const QByteArray RtfHeader = "{\\rtf1\\ansi\\ansicpg1252\\deff0"
                             "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fmodern\\fcharset0 Courier New;}}"
                             "{\\colortbl;\\red255\\green0\\blue0;}\n"
                             "\\pard\\plain\\f0\\fs24 ";

} // namespace

QByteArray rtf(int paragraphs)
{
    QByteArray out = RtfHeader;
    // The reserve is an estimate of bytes per paragraph. The qsizetype cast keeps the product from
    // overflowing int at large paragraph counts.
    out.reserve(qsizetype(paragraphs) * 150);
    for (int paragraph = 0; paragraph < paragraphs; ++paragraph) {
        out += "Zeile " + QByteArray::number(paragraph) +
               ": Gr\\'fc\\'dfe aus K\\'f6ln, {\\b fett gesetzt}, {\\i\\cf1 kursiv und rot}, "
               "{\\f1\\fs20 in Schreibmaschine}, \\u1055?\\u1088?\\u1080?\\u1074?\\u1077?\\u1090? und etwas "
               "mehr Text.\\par\n";
    }
    // Closes the \rtf1 group. With zero paragraphs, the result is just the header and this brace.
    out += '}';
    return out;
}

QByteArray rtfWithEveryEffect(int paragraphs)
{
    // This file uses its own header with one font. It has two colours, so \highlight2 reaches the
    // second entry and \chcbpat1 the first.
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                     "{\\colortbl;\\red255\\green0\\blue0;\\red255\\green255\\blue0;}\n";
    out.reserve(qsizetype(paragraphs) * 150);
    for (int paragraph = 0; paragraph < paragraphs; ++paragraph) {
        out += "Zeile " + QByteArray::number(paragraph) +
               ": H{\\sub 2}O x{\\super 3} {\\up6 hoch}{\\dn4 tief} {\\highlight2 markiert} {\\uldb doppelt} "
               "{\\striked1 gestrichen} {\\scaps Kapit\\'e4lchen} {\\expndtw20 gesperrt} {\\caps\\chcbpat1 "
               "schattiert}\\par\n";
    }
    out += '}';
    return out;
}

QByteArray rtfWithParagraphFormats(int paragraphs)
{
    // Formats cycle by paragraph index; for example, paragraph 7 gets formats[7 % 5], the
    // right-aligned one with a left indent. Each starts with \pard, so no format carries into the
    // next paragraph.
    static const QByteArray formats[] = {"\\pard\\ql ", "\\pard\\qc\\sb120 ", "\\pard\\qr\\li720 ",
                                         "\\pard\\qj\\fi360\\sa120 ", "\\pard\\li360\\ri360\\sl360\\slmult1 "};
    QByteArray out = RtfHeader;
    // This estimate is larger than rtf()'s 150 to leave room for the format prefix.
    out.reserve(qsizetype(paragraphs) * 170);
    for (int paragraph = 0; paragraph < paragraphs; ++paragraph) {
        out += formats[paragraph % std::size(formats)] + "Zeile " + QByteArray::number(paragraph) +
               ": Gr\\'fc\\'dfe aus K\\'f6ln, {\\b fett gesetzt}, {\\i\\cf1 kursiv und rot}, "
               "{\\f1\\fs20 in Schreibmaschine}, \\u1055?\\u1088?\\u1080?\\u1074?\\u1077?\\u1090? und etwas "
               "mehr Text.\\par\n";
    }
    out += '}';
    return out;
}

QString plainText(int paragraphs)
{
    QString out;
    out.reserve(qsizetype(paragraphs) * 100);
    for (int paragraph = 0; paragraph < paragraphs; ++paragraph) {
        out += QStringLiteral("Zeile ") + QString::number(paragraph) +
               QStringLiteral(": Grüße aus Köln, fett gesetzt, kursiv und rot, in Schreibmaschine, Привет und "
                              "etwas mehr Text.\r\n");
    }
    return out;
}

QString mixedCaseText(qsizetype characters)
{
    // No ß: QString::toUpper makes it "SS" by moving the rest of the string, once for each ß.
    const QString pattern = QStringLiteral("Grüne Äpfel aus Köln, ÄÖÜ äöü; Ελληνικά Кириллица 123 +#<,.- Zeile ");
    QString out;
    // The reserve leaves room for one whole pattern beyond the target, since the loop appends
    // whole patterns and may overshoot before truncate cuts the text back to exactly the requested
    // length.
    out.reserve(characters + pattern.size());
    while (out.size() < characters)
        out += pattern;
    out.truncate(characters);
    return out;
}

} // namespace MixedDocument
