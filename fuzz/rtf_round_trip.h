#pragma once

#include "core/rtf/rtf_reader.h"
#include "core/rtf/rtf_writer.h"

#include <QByteArrayView>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>

/// What the fuzzer checks for every input, and the corpus test for every kept one: the input is read both
/// as bytes and as UTF-8 text (into the middle of a document, replacing a selection), what was read is
/// written (all of it, and a part the input chooses) and read again. Returns a description of what went
/// wrong, or an empty string; a crash, hang or leak shows up by itself under the sanitizers.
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

    // What the writer writes, the reader reads back as the same text (objects aside, which it leaves out).
    const int length = fromBytes.characterCount();
    QTextDocument again;
    QTextCursor againCursor(&again);
    Rtf::insertDocument(againCursor, Rtf::writeDocument(fromBytes, 0, length));
    QString expected = fromBytes.toRawText();
    expected.remove(QChar::ObjectReplacementCharacter);
    if (again.toRawText() != expected)
        return QStringLiteral("text changed on its way through the writer:\n%1\n%2").arg(expected, again.toRawText());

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
