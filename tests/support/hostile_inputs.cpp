// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/hostile_inputs.h"

#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

namespace HostileInputs {

namespace {

/// Files that hostile documents name: the program must never read them.
struct NamedFiles
{
    QTemporaryDir folder;
    // Members initialise in declaration order, so folder exists before these paths are taken from
    // it.
    QString image = folder.filePath(QStringLiteral("bild.png"));
    QString text = folder.filePath(QStringLiteral("geheim.txt"));

    // Writes a small red PNG and a text file holding namedFileText(). Any file content that
    // reaches the document is then detectable. If the text file cannot be opened, it is simply
    // absent.
    NamedFiles()
    {
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(image);
        QFile file(text);
        if (file.open(QIODevice::WriteOnly))
            file.write(namedFileText().toUtf8());
    }
};

const NamedFiles &namedFiles()
{
    // A function-local static: the files are made once, on first use, and stay until the process
    // ends, when the temporary folder is removed.
    static const NamedFiles files;
    return files;
}

// Numbered lines with CR LF, as another program's text comes, and the same text in the document.
Input lines(qsizetype size)
{
    Input input;
    // The loop stops only once text reaches size, so it overshoots by at most one line. Here a
    // line is 74 characters plus the line number's digits, well inside the extra 100.
    input.text.reserve(size + 100);
    input.inserted.reserve(size + 100);
    for (int line = 0; input.text.size() < size; ++line) {
        const QString words =
            QStringLiteral("Zeile %1: Grüße aus dem Tastenbrett, mit Umlauten äöü und etwas mehr Text.").arg(line);
        input.text += words + QStringLiteral("\r\n");
        input.inserted += words + u'\n';
    }
    return input;
}

QString words(qsizetype size)
{
    const QString piece = QStringLiteral("Grüße aus ");
    // Ceiling division by the 10-character piece gives at least size characters. For example, size
    // 25 gives (25 + 9) / 10 = 3 pieces, 30 characters.
    return piece.repeated((size + piece.size() - 1) / piece.size());
}

Input paste(const QString &text, const QString &inserted, bool busy = false)
{
    // These helpers build Inputs that carry no labelsAfter.
    return {Way::Paste, text, inserted, {}, busy};
}

Input label(const QString &text, const QString &inserted, bool busy = false)
{
    return {Way::Label, text, inserted, {}, busy};
}

} // namespace

QString namedFileText()
{
    return QStringLiteral("GEHEIM");
}

const QList<Row> &rows()
{
    // The rows are built once. Each lambda scales its input by the megabyte it is given, so the
    // test and the benchmark share one table at different sizes.
    static const QList<Row> table = {
        {"clipboard text of 100 MB in lines", "hostile01",
         [](qsizetype megabyte) {
             Input input = lines(100 * megabyte);
             input.busy = true;
             return input;
         }},
        {"clipboard text of 10 MB in one paragraph", "hostile02",
         [](qsizetype megabyte) {
             const QString text = words(10 * megabyte);
             return paste(text, text, true);
         }},
        {"clipboard text of 1 MB without a space", "hostile03",
         [](qsizetype megabyte) {
             // One unbroken run of megabyte characters, with nowhere to wrap a line.
             const QString text(megabyte, u'x');
             return paste(text, text, true);
         }},
        {"clipboard text with NUL", "hostile04",
         [](qsizetype) {
             // The expected result drops the NUL and keeps the characters around it.
             return paste(QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QStringLiteral("ab"));
         }},
        {"clipboard text with lone surrogates", "hostile05",
         [](qsizetype) {
             // The high surrogate is followed by 'y', not by a low one, and the low surrogate has
             // no high one before it. The expected insert is the text unchanged.
             const QString lone = QStringLiteral("x") + QChar(char16_t(0xD800)) + u'y' + QChar(char16_t(0xDC00));
             return paste(lone, lone);
         }},
        {"clipboard text with only CR line ends", "hostile06",
         [](qsizetype) {
             // Each CR is expected to become LF, over 20000 line ends.
             return paste(QStringLiteral("eins\rzwei\r").repeated(10000),
                          QStringLiteral("eins\nzwei\n").repeated(10000));
         }},
        {"clipboard RTF only, with a picture", nullptr,
         [](qsizetype) {
             // A row only the test checks. Its expected insert is left empty.
             return Input{Way::PasteRtfOnly, QStringLiteral("{\\rtf1 a{\\pict\\pngblip 89504e470d0a1a0a}b}"), {}, {},
                          false};
         }},
        {"clipboard HTML with a local image", nullptr,
         [](qsizetype) {
             // Calling namedFiles() here makes the files before the program ever sees the HTML
             // that names them.
             return Input{Way::PasteHtml,
                          QStringLiteral("<img src=\"%1\"><a href=\"https://example.org/\">Bild</a>")
                              .arg(QUrl::fromLocalFile(namedFiles().image).toString()),
                          QStringLiteral("Bild"),
                          {},
                          false};
         }},
        {"label of 1 MB in words", "hostile07",
         [](qsizetype megabyte) {
             const QString text = words(megabyte);
             return label(text, text, true);
         }},
        {"label of 1 MB without a space", "hostile08",
         [](qsizetype megabyte) {
             const QString text(megabyte, u'x');
             return label(text, text, true);
         }},
        {"Shift over 51 labels of 1 MB", "hostile09",
         [](qsizetype megabyte) {
             const QString text = words(megabyte);
             // words() returns whole 10-character pieces, so dividing by 10 gives the same number
             // of pieces in the shifted label.
             const QString shifted = QStringLiteral("GRÜßE AUS ").repeated(text.size() / 10);
             return Input{Way::Shift, text, {}, shifted, true};
         }},
        {"RTF label a million groups deep", "hostile10",
         [](qsizetype megabyte) {
             // A megabyte of groups is opened and none is closed.
             return label(QStringLiteral("{\\rtf1 a") + QString(megabyte, u'{') + QStringLiteral("b"),
                          QStringLiteral("ab"), true);
         }},
        {"RTF label with \\bin past the end", "hostile11",
         [](qsizetype) {
             // \bin claims far more bytes than the document has left; only "a" may come through.
             return label(QStringLiteral("{\\rtf1 a\\bin999999999 bcd}"), QStringLiteral("a"));
         }},
        {"RTF label with \\u out of range", "hostile12",
         [](qsizetype) {
             return label(QStringLiteral("{\\rtf1 \\u99999999?a\\u-99999?b\\u2147483648?c}"),
                          QStringLiteral("\uFFFDa\uFFFDb\uFFFDc"));
         }},
        {"RTF label with huge \\fs and font indexes", "hostile13",
         [](qsizetype) {
             return label(
                 QStringLiteral("{\\rtf1{\\fonttbl{\\f0 A;}}\\fs2147483647\\f2147483647 x\\f-2147483648\\fs-5 y}"),
                 QStringLiteral("xy"));
         }},
        {"RTF label with fields naming files and URLs", "hostile14",
         [](qsizetype) {
             // Only the fields' shown results are expected. The INCLUDETEXT field has an empty
             // result, so the named file's text must not appear.
             return label(QStringLiteral("{\\rtf1 {\\field{\\*\\fldinst INCLUDEPICTURE \"%1\" \\\\d}{\\fldrslt Bild}}"
                                         "{\\field{\\*\\fldinst {INCLUDETEXT \"%2\"}}{\\fldrslt}}"
                                         "{\\field{\\*\\fldinst HYPERLINK \"https://example.org/\"}{\\fldrslt Link}}"
                                         "{\\field{\\*\\fldinst HYPERLINK \"%3\"}{\\fldrslt Datei}}}")
                              .arg(namedFiles().image, namedFiles().text,
                                   QUrl::fromLocalFile(namedFiles().text).toString()),
                          QStringLiteral("BildLinkDatei"));
         }},
        {"RTF label with objects and pictures", "hostile15",
         [](qsizetype) {
             return label(QStringLiteral("{\\rtf1 a{\\pict\\pngblip 89504e470d0a1a0a}b{\\*\\shppict{\\pict\\jpegblip "
                                         "ffd8}}{\\object\\objemb\\objclass Package{\\*\\objdata 0102}{\\result c}}"
                                         "{\\*\\objdata 01}d}"),
                          QStringLiteral("abd"));
         }},
    };
    return table;
}

void prepare(Program &program, const Input &input)
{
    switch (input.way) {
    case Way::Paste:
        program.clipboard.setText(input.text);
        break;
    case Way::PasteRtfOnly: {
        auto data = std::make_unique<QMimeData>();
        // The RTF in that row is ASCII only, so Latin-1 keeps every byte.
        data->setData(QStringLiteral("text/rtf"), input.text.toLatin1());
        program.clipboard.replace(std::move(data));
        break;
    }
    case Way::PasteHtml: {
        auto data = std::make_unique<QMimeData>();
        data->setHtml(input.text);
        // The clipboard offers both HTML and the plain text "Bild", as the expected insert
        // assumes.
        data->setText(QStringLiteral("Bild"));
        program.clipboard.replace(std::move(data));
        break;
    }
    case Way::Label:
        // prepare already clicks key 40 once, so act's click on key 40 is a second one.
        program.reassign(input.text);
        program.click(40);
        break;
    case Way::Shift:
        // Every key gets the same text, each reassigned and clicked in turn.
        for (int key = 0; key < KeyTable::KeyCount; ++key) {
            program.reassign(input.text);
            program.click(key);
        }
        break;
    }
}

void act(Program &program, const Input &input)
{
    switch (input.way) {
    case Way::Paste:
    case Way::PasteRtfOnly:
    case Way::PasteHtml:
        // The three paste ways share one button; they differ only in what prepare put on the
        // clipboard.
        program.keys().pasteButton()->click();
        break;
    case Way::Label:
        program.click(40);
        break;
    case Way::Shift:
        program.keys().shiftButton()->click();
        break;
    }
}

} // namespace HostileInputs
