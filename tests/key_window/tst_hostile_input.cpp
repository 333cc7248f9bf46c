// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/program.h"

#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

namespace {

constexpr qsizetype Megabyte = 1 << 20;

// The person's own text, with the caret between its two halves.
const QString Before = QStringLiteral("Anfang ");
const QString After = QStringLiteral(" Ende");

/// Files that hostile documents name: the program must never read them.
struct NamedFiles
{
    QTemporaryDir folder;
    QString image;
    QString text;

    NamedFiles()
    {
        image = folder.filePath(QStringLiteral("bild.png"));
        text = folder.filePath(QStringLiteral("geheim.txt"));
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(image);
        QFile file(text);
        if (file.open(QIODevice::WriteOnly))
            file.write("GEHEIM");
    }
};

NamedFiles &namedFiles()
{
    static NamedFiles files;
    return files;
}

// Whether anything in the document is more than text: an image, an object or a link.
QString nonTextIn(const QTextDocument &document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat() || format.objectType() != QTextFormat::NoObject)
                return QStringLiteral("an object at %1").arg(it.fragment().position());
            if (format.isAnchor() || !format.anchorHref().isEmpty())
                return QStringLiteral("a link at %1").arg(it.fragment().position());
        }
    }
    return {};
}

} // namespace

/// Hostile input through the whole program: huge and broken clipboard contents and labels, and RTF labels
/// that name files, URLs, objects and pictures. The outcome is always the same: no crash, the person's own
/// text stays, what is inserted is the text the input holds and nothing else, nothing is read from a file,
/// and the program answers again (typing in the editor continues at the caret). How long each row takes is
/// measured by bench/hostile_input_benchmark, not here; a hang ends in CTest's timeout.
class TestHostileInput : public QObject
{
    Q_OBJECT

private slots:
    void programSurvivesAndKeepsTheText_data();
    void programSurvivesAndKeepsTheText();
};

void TestHostileInput::programSurvivesAndKeepsTheText_data()
{
    // "paste": another program put `input` on the clipboard as text, the person clicks "Einfügen".
    // "paste rtf": another program put `input` on the clipboard as RTF only (no text).
    // "paste html": another program put `input` as HTML and "Bild" as text.
    // "label": `input` becomes a key's label through the field and "Neu belegen"; the key is clicked.
    // "shift": all 51 keys carry `input`; the person clicks "Shift".
    // Huge inputs are a piece repeated: `input`, `inserted` and `labelsAfter` each stand `repeat` times.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("labelsAfter"); // for "shift"
    QTest::addColumn<int>("repeat");
    QTest::addColumn<bool>("busy"); // whether the busy cursor shows while the document changes

    const QString line = QStringLiteral("Zeile mit Grüßen aus dem Tastenbrett\r\n");
    QTest::newRow("clipboard text of 100 MB")
        << "paste" << line << QStringLiteral("Zeile mit Grüßen aus dem Tastenbrett\n") << QString()
        << int(100'000'000 / line.size()) << true;
    QTest::newRow("clipboard text with NUL") << "paste" << QStringLiteral("a") + QChar(0) + QStringLiteral("b")
                                             << QStringLiteral("ab") << QString() << 1 << false;
    const QString lone = QStringLiteral("x") + QChar(char16_t(0xD800)) + u'y' + QChar(char16_t(0xDC00));
    QTest::newRow("clipboard text with lone surrogates") << "paste" << lone << lone << QString() << 1 << false;
    QTest::newRow("clipboard text with only CR line ends")
        << "paste" << QStringLiteral("eins\rzwei\r") << QStringLiteral("eins\nzwei\n") << QString() << 1 << false;
    QTest::newRow("clipboard RTF only, with a picture")
        << "paste rtf" << QStringLiteral("{\\rtf1 a{\\pict\\pngblip 89504e470d0a1a0a}b}") << QString() << QString() << 1
        << false;
    QTest::newRow("clipboard HTML with a local image")
        << "paste html"
        << QStringLiteral("<img src=\"%1\"><a href=\"https://example.org/\">Bild</a>")
               .arg(QUrl::fromLocalFile(namedFiles().image).toString())
        << QStringLiteral("Bild") << QString() << 1 << false;

    const int megabyte = int(Megabyte);
    QTest::newRow("label of 1 MB") << "label" << QStringLiteral("Grüße aus ") << QStringLiteral("Grüße aus ")
                                   << QString() << megabyte / 10 << true;
    QTest::newRow("label of 1 MB without a space")
        << "label" << QStringLiteral("x") << QStringLiteral("x") << QString() << megabyte << true;
    QTest::newRow("Shift over 51 labels of 1 MB") << "shift" << QStringLiteral("grüße aus ") << QString()
                                                  << QStringLiteral("GRÜßE AUS ") << megabyte / 10 << false;

    QTest::newRow("RTF label a million groups deep")
        << "label" << QStringLiteral("{\\rtf1 a") + QString(1'000'000, u'{') + QStringLiteral("b")
        << QStringLiteral("ab") << QString() << 1 << true;
    QTest::newRow("RTF label with \\bin past the end")
        << "label" << QStringLiteral("{\\rtf1 a\\bin999999999 bcd}") << QStringLiteral("a") << QString() << 1 << false;
    QTest::newRow("RTF label with \\u out of range")
        << "label" << QStringLiteral("{\\rtf1 \\u99999999?a\\u-99999?b\\u2147483648?c}")
        << QStringLiteral("\uFFFDa\uFFFDb\uFFFDc") << QString() << 1 << false;
    QTest::newRow("RTF label with huge \\fs and font indexes")
        << "label" << QStringLiteral("{\\rtf1{\\fonttbl{\\f0 A;}}\\fs2147483647\\f2147483647 x\\f-2147483648\\fs-5 y}")
        << QStringLiteral("xy") << QString() << 1 << false;
    QTest::newRow("RTF label with fields naming files and URLs")
        << "label"
        << QStringLiteral("{\\rtf1 {\\field{\\*\\fldinst INCLUDEPICTURE \"%1\" \\\\d}{\\fldrslt Bild}}"
                          "{\\field{\\*\\fldinst {INCLUDETEXT \"%2\"}}{\\fldrslt}}"
                          "{\\field{\\*\\fldinst HYPERLINK \"https://example.org/\"}{\\fldrslt Link}}"
                          "{\\field{\\*\\fldinst HYPERLINK \"%3\"}{\\fldrslt Datei}}}")
               .arg(namedFiles().image, namedFiles().text, QUrl::fromLocalFile(namedFiles().text).toString())
        << QStringLiteral("BildLinkDatei") << QString() << 1 << false;
    QTest::newRow("RTF label with objects and pictures")
        << "label"
        << QStringLiteral("{\\rtf1 a{\\pict\\pngblip 89504e470d0a1a0a}b{\\*\\shppict{\\pict\\jpegblip ffd8}}"
                          "{\\object\\objemb\\objclass Package{\\*\\objdata 0102}{\\result c}}"
                          "{\\*\\objdata 01}d}")
        << QStringLiteral("abd") << QString() << 1 << false;
}

void TestHostileInput::programSurvivesAndKeepsTheText()
{
    QFETCH(QString, kind);
    QFETCH(QString, input);
    QFETCH(QString, inserted);
    QFETCH(QString, labelsAfter);
    QFETCH(int, repeat);
    QFETCH(bool, busy);
    input = input.repeated(repeat);
    inserted = inserted.repeated(repeat);
    labelsAfter = labelsAfter.repeated(repeat);

    Program program;
    RichTextBox &editor = program.editor();
    editor.setSelText(Before + After);
    editor.setSelStart(int(Before.size()));
    bool busyShown = false;
    connect(editor.document(), &QTextDocument::contentsChange, this, [&busyShown] {
        const QCursor *cursor = QGuiApplication::overrideCursor();
        busyShown = busyShown || (cursor && cursor->shape() == Qt::WaitCursor);
    });

    if (kind == u"paste") {
        program.clipboard.setText(input);
        program.keys().pasteButton()->click();
    } else if (kind == u"paste rtf" || kind == u"paste html") {
        auto data = std::make_unique<QMimeData>();
        if (kind == u"paste rtf") {
            data->setData(QStringLiteral("text/rtf"), input.toLatin1());
        } else {
            data->setHtml(input);
            data->setText(QStringLiteral("Bild"));
        }
        program.clipboard.replace(std::move(data));
        program.keys().pasteButton()->click();
    } else if (kind == u"label") {
        program.reassign(input);
        program.click(40);
        QCOMPARE(program.keys().key(40)->label(), input);
        program.click(40);
    } else if (kind == u"shift") {
        for (int key = 0; key < KeyTable::KeyCount; ++key)
            program.keys().key(key)->setLabel(input);
        program.keys().shiftButton()->click();
        for (int key = 0; key < KeyTable::KeyCount; ++key)
            QVERIFY2(program.keys().key(key)->label() == labelsAfter, qPrintable(QString::number(key)));
    }
    QCoreApplication::processEvents();
    QCOMPARE(busyShown, busy);
    QVERIFY(!QGuiApplication::overrideCursor());

    // The program answers again: typing continues at the caret, behind what was inserted. (The text is
    // compared piece by piece: a copy of a 100 MB expectation would only cost memory.)
    QTest::keyClicks(&editor, QStringLiteral("q"));
    const QString text = editor.text();
    const QStringView view(text);
    const qsizetype typed = Before.size() + inserted.size();
    QCOMPARE(text.size(), typed + 1 + After.size());
    QCOMPARE(view.first(Before.size()), Before);
    QVERIFY2(view.sliced(Before.size(), inserted.size()) == inserted, "the inserted text differs");
    QCOMPARE(view.sliced(typed), QStringLiteral("q") + After);
    QCOMPARE(editor.textCursor().position(), int(Before.size() + inserted.size() + 1));
    const QString nonText = nonTextIn(*editor.document());
    QVERIFY2(nonText.isEmpty(), qPrintable(nonText));
    QVERIFY(!text.contains(QStringLiteral("GEHEIM")));
}

QTEST_MAIN(TestHostileInput)
#include "tst_hostile_input.moc"
