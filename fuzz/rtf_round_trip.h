// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/rtf/rtf_character_format.h"
#include "core/rtf/rtf_reader.h"
#include "core/rtf/rtf_writer.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

/// The text of a document in runs of what it shows beyond font, size, weight, slant and colour, each run as
/// "[formats] text", a paragraph mark as its own entry. Raised text counts in half-points of its own font, so
/// a font that comes back under another name does not count as a change.
inline QStringList characterEffectRuns(const QTextDocument &document)
{
    QStringList runs;
    QString previous;
    const QFont defaultFont = document.defaultFont();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin()) {
            runs << QStringLiteral("\u00B6");
            previous.clear();
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            QString text = it.fragment().text();
            text.remove(QChar::ObjectReplacementCharacter);
            if (text.isEmpty())
                continue;
            const QTextCharFormat format = it.fragment().charFormat();
            const Rtf::Background background = Rtf::backgroundOf(format);
            const QString formats =
                QStringLiteral("align=%1 raise=%2 underline=%3 strike=%4 capitals=%5 spacing=%6 background=%7/%8/%9")
                    .arg(int(format.verticalAlignment()))
                    .arg(Rtf::baselineOffsetHalfPoints(format.baselineOffset(), format.font().resolve(defaultFont)))
                    .arg(int(Rtf::underlineOf(format, defaultFont)))
                    .arg(int(Rtf::strikeOf(format, defaultFont)))
                    .arg(int(Rtf::capitalsOf(format)))
                    .arg(Rtf::letterSpacingTwips(format))
                    .arg(background.highlight.name(), background.shading.name(), background.character.name());
            if (runs.isEmpty() || formats != previous)
                runs << QStringLiteral("[%1] ").arg(formats);
            runs.last() += text;
            previous = formats;
        }
    }
    return runs;
}

/// What the fuzzer checks for every input, and the corpus test for every kept one: the input is read both
/// as bytes and as UTF-8 text (into the middle of a document, replacing a selection), what was read is
/// written (all of it, and a part the input chooses) and read again, with the same text and the same
/// character formats. Returns a description of what went wrong, or an empty string; a crash, hang or leak
/// shows up by itself under the sanitizers.
inline QString rtfRoundTripFault(QByteArrayView rtf)
{
    QTextDocument fromBytes;
    QTextCursor bytesCursor(&fromBytes);
    Rtf::insertDocument(bytesCursor, rtf);

    QTextDocument fromText;
    QTextCursor textCursor(&fromText);
    textCursor.insertText(QStringLiteral("before after"));
    textCursor.setPosition(2);
    textCursor.setPosition(8, QTextCursor::KeepAnchor);
    Rtf::insertDocument(textCursor, QString::fromUtf8(rtf));

    // What the writer writes, the reader reads back as the same text (objects aside, which it leaves out) in
    // the same formats.
    const int length = fromBytes.characterCount();
    QTextDocument again;
    QTextCursor againCursor(&again);
    Rtf::insertDocument(againCursor, Rtf::writeDocument(fromBytes, 0, length));
    QString expected = fromBytes.toRawText();
    expected.remove(QChar::ObjectReplacementCharacter);
    if (again.toRawText() != expected)
        return QStringLiteral("text changed on its way through the writer:\n%1\n%2").arg(expected, again.toRawText());
    const QStringList formats = characterEffectRuns(fromBytes);
    const QStringList formatsAgain = characterEffectRuns(again);
    if (formatsAgain != formats) {
        return QStringLiteral("formats changed on their way through the writer:\n%1\n%2")
            .arg(formats.join(u'\n'), formatsAgain.join(u'\n'));
    }

    const auto size = rtf.size();
    const int from = size > 0 ? static_cast<unsigned char>(rtf[0]) % (length + 2) - 1 : 0;
    const int to = size > 1 ? length - static_cast<unsigned char>(rtf[size - 1]) % (length + 2) : length;
    for (const QByteArray &written :
         {Rtf::writeDocument(fromBytes, from, to), Rtf::writeDocument(fromText, to, from)}) {
        QTextDocument part;
        QTextCursor partCursor(&part);
        Rtf::insertDocument(partCursor, written);
    }
    return {};
}
