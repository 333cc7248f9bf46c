#include "core/rtf/rtf_reader.h"
#include "core/rtf/rtf_writer.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Reads every input both as bytes and as UTF-8 text, writes what it read (all of it and a part chosen by
// the input) and reads that again; a QTextDocument needs a GUI application.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "rtf_reader_fuzzer";
    static char *argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView rtf(data, static_cast<qsizetype>(size));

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
    if (again.toRawText() != expected) {
        std::fprintf(stderr, "Text changed on its way through the writer:\n%s\n%s\n", qPrintable(expected),
                     qPrintable(again.toRawText()));
        std::abort();
    }

    const int from = size > 0 ? data[0] % (length + 2) - 1 : 0;
    const int to = size > 1 ? length - data[size - 1] % (length + 2) : length;
    for (const QByteArray &written :
         {Rtf::writeDocument(fromBytes, from, to), Rtf::writeDocument(fromText, to, from)}) {
        QTextDocument part;
        QTextCursor partCursor(&part);
        Rtf::insertDocument(partCursor, written);
    }
    return 0;
}
