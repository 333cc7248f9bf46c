// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/rtf/rtf_reader.h"
#include "rtf_test_support.h"

#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>

using namespace RtfTestSupport;

namespace {

// Root of the sample files. Other paths are built by appending "/rtf-samples/" for word-processor
// output and "/rtf" for the hand-made fixtures.
const QString samplesDir = QStringLiteral(TASTENBRETT_SAMPLES_DIR);

// LibreOffice's plain-text twin of a sample: UTF-8 with a byte-order mark, a line for every paragraph
// and for every line break inside one.
QStringList twinLines(const QString &path)
{
    QString text = QString::fromUtf8(readFile(path));
    // QString::fromUtf8 keeps a byte-order mark as U+FEFF, so it is removed here. Otherwise it
    // would become part of the first line.
    if (text.startsWith(QChar::ByteOrderMark))
        text.remove(0, 1);
    // Only one trailing newline is removed, so the split yields no empty last line. For example,
    // "a\nb\n" gives ["a", "b"].
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}

QStringList lines(const QTextDocument &document)
{
    // The reader turns \par into "\n" and \line into U+2028. Splitting on both gives one entry per
    // paragraph and per line break, which matches the twin file's layout.
    return plainText(document).split(QRegularExpression(QStringLiteral("[\n\u2028]")));
}

} // namespace

/// Reading RTF from word processors, from hand-made fixtures and from hostile input.
class TestRtfReader : public QObject
{
    Q_OBJECT

private slots:
    // Each slot with a _data twin runs once for every row that twin adds; the row tag names the
    // case.
    void recognisesDocuments_data();
    void recognisesDocuments();
    void recognisesWholeDocuments_data();
    void recognisesWholeDocuments();
    void readsTextOfFiles_data();
    void readsTextOfFiles();
    void readsFormatsOfSamples_data();
    void readsFormatsOfSamples();
    void readsText_data();
    void readsText();
    void appliesFormats_data();
    void appliesFormats();
    void replacesSelectionAndKeepsBaseFormat();
    void takesCharactersOfStringsAsThemselves();
    void typesBehindImageAsText();
    void survivesHostileInput_data();
    void survivesHostileInput();
};

void TestRtfReader::recognisesDocuments_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("expected");
    QTest::newRow("document") << QStringLiteral("{\\rtf1\\ansi x}") << true;
    // isRtfDocument looks only at the opening: text starting exactly with "{\rtf" is accepted,
    // even without a closing brace. A leading space, or "\rt" alone, is rejected.
    QTest::newRow("bare header") << QStringLiteral("{\\rtf") << true;
    QTest::newRow("plain label") << QStringLiteral("a") << false;
    QTest::newRow("leading space") << QStringLiteral(" {\\rtf1 x}") << false;
    QTest::newRow("other control word") << QStringLiteral("{\\rt x}") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestRtfReader::recognisesDocuments()
{
    QFETCH(QString, value);
    QFETCH(bool, expected);
    QCOMPARE(Rtf::isRtfDocument(value), expected);
}

// isWholeDocument needs a complete top-level group that ends the input. Only line ends may follow
// it.
void TestRtfReader::recognisesWholeDocuments_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("expected");
    QTest::newRow("document") << QByteArray("{\\rtf1\\ansi {\\b x}\\par}") << true;
    QTest::newRow("with line ends after it") << QByteArray("{\\rtf1 x}\r\n\n") << true;
    QTest::newRow("escaped braces") << QByteArray("{\\rtf1 \\{ \\} x}") << true;
    // After \bin3 and its delimiting space, the next three bytes "}}}" are raw data. They do not
    // close any group, and the "x}}" after them does.
    QTest::newRow("binary data with braces") << QByteArray("{\\rtf1 {\\bin3 }}}x}}") << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("plain text") << QByteArray("Hallo") << false;
    QTest::newRow("cut in a group") << QByteArray("{\\rtf1 {\\b Hal") << false;
    QTest::newRow("cut before the end") << QByteArray("{\\rtf1 {\\b x}") << false;
    QTest::newRow("cut in a control word") << QByteArray("{\\rtf1 x\\pa") << false;
    QTest::newRow("text behind the end") << QByteArray("{\\rtf1 x}y") << false;
    QTest::newRow("a second group behind the end") << QByteArray("{\\rtf1 x}{\\rtf1 y}") << false;
    // A \bin count larger than the bytes that remain means the group never closes.
    QTest::newRow("data past the end") << QByteArray("{\\rtf1 {\\bin2000000000 abc}}") << false;
    QTest::newRow("other control word first") << QByteArray("{\\rt x}") << false;
    QTest::newRow("leading space") << QByteArray(" {\\rtf1 x}") << false;
    QTest::newRow("NUL bytes") << QByteArray("\0\0\0\0", 4) << false;
}

void TestRtfReader::recognisesWholeDocuments()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, expected);
    QCOMPARE(Rtf::isWholeDocument(bytes), expected);
}

void TestRtfReader::readsTextOfFiles_data()
{
    QTest::addColumn<QString>("rtfPath");
    QTest::addColumn<QString>("textPath");
    for (const QString &name : {QStringLiteral("libreoffice-formatted"), QStringLiteral("pandoc-formatted"),
                                QStringLiteral("libreoffice-character-formats")}) {
        // Three fixed samples, each with a .txt twin of the same base name.
        const QString base = samplesDir + QStringLiteral("/rtf-samples/") + name;
        QTest::newRow(qPrintable(name)) << base + QStringLiteral(".rtf") << base + QStringLiteral(".txt");
    }
    const QDir fixtures(samplesDir + QStringLiteral("/rtf"));
    for (const QString &file : fixtures.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name)) {
        // chopped(4) removes ".rtf", so every fixture must have a ".txt" twin beside it.
        const QString base = fixtures.filePath(file.chopped(4));
        QTest::newRow(qPrintable(file)) << base + QStringLiteral(".rtf") << base + QStringLiteral(".txt");
    }
}

void TestRtfReader::readsTextOfFiles()
{
    QFETCH(QString, rtfPath);
    QFETCH(QString, textPath);
    const QByteArray rtf = readFile(rtfPath);
    // An empty read fails here and names the file, instead of comparing an empty document with the
    // twin.
    QVERIFY2(!rtf.isEmpty(), qPrintable(rtfPath));
    QVERIFY2(QFile::exists(textPath), qPrintable(textPath));
    const auto document = readRtf(rtf);
    // Joined lines are compared as one string, so a failure shows the whole text of both sides.
    QCOMPARE(lines(*document).join(u'\n'), twinLines(textPath).join(u'\n'));
}

void TestRtfReader::readsFormatsOfSamples_data()
{
    QTest::addColumn<QString>("sample");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("format");

    const QString libreOffice = QStringLiteral("libreoffice-formatted");
    // Each row picks a run of text in the sample, identified by that text, and gives the character
    // format describeStated should report for it.
    QTest::newRow("libreoffice serif 12")
        << libreOffice << QStringLiteral("Grüße") << QStringLiteral("family=Liberation Serif size=12");
    QTest::newRow("libreoffice bold") << libreOffice << QStringLiteral("Fett")
                                      << QStringLiteral("family=Liberation Sans size=14 bold");
    QTest::newRow("libreoffice italic") << libreOffice << QStringLiteral("kursiv")
                                        << QStringLiteral("family=Liberation Sans size=14 italic");
    QTest::newRow("libreoffice underline")
        << libreOffice << QStringLiteral("unterstrichen") << QStringLiteral("family=Liberation Sans size=14 underline");
    QTest::newRow("libreoffice strike") << libreOffice << QStringLiteral("durchgestrichen")
                                        << QStringLiteral("family=Liberation Sans size=14 strike");
    QTest::newRow("libreoffice bold italic")
        << libreOffice << QStringLiteral("fett kursiv") << QStringLiteral("family=Liberation Sans size=14 bold italic");
    // The space between the italic and the bold runs must carry neither style.
    QTest::newRow("libreoffice space between runs")
        << libreOffice << QStringLiteral(" kursiv") << QStringLiteral("family=Liberation Sans size=14");
    QTest::newRow("libreoffice red mono 9")
        << libreOffice << QStringLiteral("rot") << QStringLiteral("family=DejaVu Sans Mono size=9 color=#ff0000");
    QTest::newRow("libreoffice blue") << libreOffice << QStringLiteral("blau")
                                      << QStringLiteral("family=DejaVu Sans Mono size=9 color=#0000ff");
    QTest::newRow("libreoffice green") << libreOffice << QStringLiteral("grün")
                                       << QStringLiteral("family=DejaVu Sans Mono size=9 color=#008000");
    QTest::newRow("libreoffice greek") << libreOffice << QStringLiteral("Ελληνικά")
                                       << QStringLiteral("family=DejaVu Sans size=11");
    // The family and size come from the associated font that the sample states for this script.
    QTest::newRow("libreoffice japanese in associated font")
        << libreOffice << QStringLiteral("日本語") << QStringLiteral("family=DejaVu Sans size=11");
    QTest::newRow("libreoffice emoji") << libreOffice << QStringLiteral("😀")
                                       << QStringLiteral("family=DejaVu Sans size=11");
    // Only the family is expected here; no size is stated for this run.
    QTest::newRow("libreoffice default font")
        << libreOffice << QStringLiteral("Tab:") << QStringLiteral("family=Liberation Serif");

    const QString pandoc = QStringLiteral("pandoc-formatted");
    QTest::newRow("pandoc title") << pandoc << QStringLiteral("Probe")
                                  << QStringLiteral("family=Helvetica size=18 bold");
    QTest::newRow("pandoc plain") << pandoc << QStringLiteral("Grüße") << QStringLiteral("family=Helvetica");
    QTest::newRow("pandoc bold") << pandoc << QStringLiteral("Fett") << QStringLiteral("family=Helvetica bold");
    QTest::newRow("pandoc nested bold italic")
        << pandoc << QStringLiteral("fett kursiv") << QStringLiteral("family=Helvetica bold italic");
    QTest::newRow("pandoc underline") << pandoc << QStringLiteral("unterstrichen")
                                      << QStringLiteral("family=Helvetica underline");
    QTest::newRow("pandoc strike") << pandoc << QStringLiteral("durchgestrichen")
                                   << QStringLiteral("family=Helvetica strike");
}

void TestRtfReader::readsFormatsOfSamples()
{
    QFETCH(QString, sample);
    QFETCH(QString, text);
    QFETCH(QString, format);
    const auto document =
        readRtf(readFile(samplesDir + QStringLiteral("/rtf-samples/") + sample + QStringLiteral(".rtf")));
    // Checking the text first gives a clear failure if the run is missing, before formatOf looks
    // for it.
    QVERIFY2(plainText(*document).contains(text), qPrintable(text));
    QCOMPARE(describeStated(formatOf(*document, text)), format);
}

void TestRtfReader::readsText_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    QTest::newRow("named punctuation")
        << QByteArray("{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote\\emspace\\enspace}")
        << QStringLiteral("\u2014\u2013\u2022\u2018\u2019\u201C\u201D\u2003\u2002");
    // \~ is a no-break space, \- a soft hyphen and \_ a non-breaking hyphen. Escaped backslashes
    // and braces become literal characters.
    QTest::newRow("special symbols") << QByteArray("{\\rtf1 a\\~b\\-c\\_d\\\\\\{\\}}")
                                     << QStringLiteral("a\u00A0b\u00ADc\u2011d\\{}");
    // \line becomes U+2028, a line break inside the paragraph, not a new paragraph.
    QTest::newRow("tab and line") << QByteArray("{\\rtf1 a\\tab b\\line c}") << QStringLiteral("a\tb\u2028c");
    QTest::newRow("paragraphs and empty paragraph") << QByteArray("{\\rtf1 a\\par\\par b}") << QStringLiteral("a\n\nb");
    // A \par at the very end does not add an empty last paragraph.
    QTest::newRow("last paragraph mark ends the text")
        << QByteArray("{\\rtf1 a\\par b\\par}") << QStringLiteral("a\nb");
    // With two marks at the end, the first ends "a" and the second is dropped. One empty paragraph
    // therefore remains, giving "a\n".
    QTest::newRow("empty last paragraph kept") << QByteArray("{\\rtf1 a\\par\\par}") << QStringLiteral("a\n");
    // A backslash followed by LF, or by CR LF, counts as a paragraph mark.
    QTest::newRow("backslash and line feed") << QByteArray("{\\rtf1 a\\\nb\\\r\nc}") << QStringLiteral("a\nb\nc");
    QTest::newRow("raw line breaks ignored") << QByteArray("{\\rtf1 a\r\nb\nc\rd}") << QStringLiteral("abcd");
    // After \b only the first space is eaten as the delimiter; the second space is text. A tab
    // also ends the control word \b0, but the tab is kept as text.
    QTest::newRow("delimiting space eaten once") << QByteArray("{\\rtf1 \\b  a\\b0\tb}") << QStringLiteral(" a\tb");
    QTest::newRow("unicode with fallback") << QByteArray("{\\rtf1 \\u1055?\\u1088?}") << QStringLiteral("Пр");
    QTest::newRow("negative unicode") << QByteArray("{\\rtf1 \\u-3913?}") << QStringLiteral("\uF0B7");
    QTest::newRow("uc0 keeps following text") << QByteArray("{\\rtf1\\uc0 \\u1055 x}") << QStringLiteral("Пx");
    QTest::newRow("uc2 skips two") << QByteArray("{\\rtf1\\uc2 \\u1055 xyz}") << QStringLiteral("Пz");
    QTest::newRow("hex escape is one fallback character")
        << QByteArray("{\\rtf1\\uc2 \\u1055\\'3f\\'3fz}") << QStringLiteral("Пz");
    QTest::newRow("control word is one fallback character")
        << QByteArray("{\\rtf1 \\u1055\\tab z}") << QStringLiteral("Пz");
    // Skipping fallback characters stops at a group brace, even though three were due. "xyz"
    // outside the group stays.
    QTest::newRow("fallback stops at a brace") << QByteArray("{\\rtf1\\uc3 {\\u1055}xyz}") << QStringLiteral("Пxyz");
    QTest::newRow("uc scoped to group") << QByteArray("{\\rtf1 {\\uc0 \\u1055}\\u1088 xy}") << QStringLiteral("Прy");
    // -10179 and -8704 become 55357 (U+D83D) and 56832 (U+DE00), a high and a low surrogate. They
    // are joined into one character, U+1F600.
    QTest::newRow("surrogate pair joined") << QByteArray("{\\rtf1 \\u-10179?\\u-8704?}") << QStringLiteral("😀");
    QTest::newRow("surrogate pair across uc change")
        << QByteArray("{\\rtf1 \\uc0 \\u55357\\uc1 \\u56832\\'3f}") << QStringLiteral("😀");
    // A surrogate without its partner becomes U+FFFD, wherever it stands.
    QTest::newRow("lone high surrogate") << QByteArray("{\\rtf1 \\u55357?x}") << QStringLiteral("\uFFFDx");
    QTest::newRow("lone low surrogate") << QByteArray("{\\rtf1 x\\u56832?}") << QStringLiteral("x\uFFFD");
    QTest::newRow("high surrogate at end") << QByteArray("{\\rtf1 x\\u55357?}") << QStringLiteral("x\uFFFD");
    // Under \ansi without \ansicpg, hex escapes are read as Windows-1252: e4 is ä, 80 is € and 85
    // is ….
    QTest::newRow("hex in ansi code page") << QByteArray("{\\rtf1\\ansi \\'e4\\'80\\'85}") << QStringLiteral("ä€…");
    QTest::newRow("mac code page") << QByteArray("{\\rtf1\\mac \\'8a}") << QStringLiteral("ä");
    // A group starting with \* is dropped with all its text when its destination is unknown.
    QTest::newRow("ignorable destination") << QByteArray("{\\rtf1 a{\\*\\unknownthing b}c}") << QStringLiteral("ac");
    // An unknown control word without \* is ignored, but the text of its group is kept.
    QTest::newRow("unknown control word keeps text") << QByteArray("{\\rtf1 a{\\madeup b}c}") << QStringLiteral("abc");
    // \v hides text until the group ends, or until \v0 or \plain.
    QTest::newRow("hidden text dropped") << QByteArray("{\\rtf1 a{\\v b}c\\v d\\v0 e\\v f\\plain g}")
                                         << QStringLiteral("aceg");
    // The field instruction is dropped; only the shown result stays.
    QTest::newRow("field keeps result") << QByteArray("{\\rtf1 {\\field{\\fldinst PAGE}{\\fldrslt 3}}}")
                                        << QStringLiteral("3");
    // The three bytes "}{x" after \bin3 and its space are skipped as raw data, so they neither
    // open nor close groups.
    QTest::newRow("bin data skipped") << QByteArray("{\\rtf1 a\\bin3 }{xc}") << QStringLiteral("ac");
    QTest::newRow("text after the document") << QByteArray("{\\rtf1 a}b") << QStringLiteral("a");
    // A control word of 32 letters is still one word; being unknown, it is ignored.
    QTest::newRow("control word of 32 letters")
        << QByteArray("{\\rtf1 a\\abcdefghijklmnopqrstuvwxyzabcdef b}") << QStringLiteral("ab");
    // A longer run of letters is dropped as a whole. It is not read as \tab followed by text.
    QTest::newRow("overlong control word ignored")
        << QByteArray("{\\rtf1 a\\tababcdefghijklmnopqrstuvwxyzabcdefgh b}") << QStringLiteral("ab");
    QTest::newRow("escaped controls dropped")
        << QByteArray("{\\rtf1 a\\'00\\'0d\\u10?b\\'09c}") << QStringLiteral("ab\tc");
}

void TestRtfReader::readsText()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(plainText(*readRtf(rtf)), expected);
}

void TestRtfReader::appliesFormats_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("format");

    // Colour entry 0 is empty, meaning automatic; entry 1 is red and entry 2 is blue. \deff0 makes
    // Arial the default font.
    const QByteArray tables = "{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
                              "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";
    const QByteArray head = "{\\rtf1\\ansi\\deff0" + tables;

    QTest::newRow("default font") << head + "x}"
                                  << "x"
                                  << "family=Arial";
    // Without a font table, the reader states no family at all.
    QTest::newRow("no font table states nothing") << QByteArray("{\\rtf1 x}") << "x"
                                                  << "";
    // \fs counts half-points: 21 becomes 10.5.
    QTest::newRow("font and size") << head + "\\f1\\fs21 x}"
                                   << "x"
                                   << "family=Times New Roman size=10.5";
    // A size that large is limited to 1638 points, not wrapped or dropped.
    QTest::newRow("huge size clamped") << head + "\\fs2147483647 x}"
                                       << "x"
                                       << "family=Arial size=1638";
    QTest::newRow("missing font falls back to default") << head + "\\f7 x}"
                                                        << "x"
                                                        << "family=Arial";
    // After \b0, "y" is explicitly not bold, not merely unstated.
    QTest::newRow("bold on and off") << head + "\\b x\\b0 y}"
                                     << "y"
                                     << "family=Arial notbold";
    QTest::newRow("bold parameter") << head + "\\b1 x}"
                                    << "x"
                                    << "family=Arial bold";
    QTest::newRow("italic") << head + "\\i x}"
                            << "x"
                            << "family=Arial italic";
    QTest::newRow("underline") << head + "\\ul x}"
                               << "x"
                               << "family=Arial underline";
    // Double underline is read as a plain underline.
    QTest::newRow("double underline") << head + "\\uldb x}"
                                      << "x"
                                      << "family=Arial underline";
    QTest::newRow("underline none") << head + "\\ul\\ulnone x}"
                                    << "x"
                                    << "family=Arial notunderline";
    QTest::newRow("underline zero") << head + "\\ul\\ul0 x}"
                                    << "x"
                                    << "family=Arial notunderline";
    QTest::newRow("underline colour is no underline") << head + "\\ulc1 x}"
                                                      << "x"
                                                      << "family=Arial";
    QTest::newRow("strike") << head + "\\strike x}"
                            << "x"
                            << "family=Arial strike";
    QTest::newRow("colour") << head + "\\cf2 x}"
                            << "x"
                            << "family=Arial color=#0000ff";
    // \cf0 means automatic colour. It clears the red set by \cf1 before it instead of stating
    // black.
    QTest::newRow("automatic colour") << head + "\\cf1\\cf0 x}"
                                      << "x"
                                      << "family=Arial";
    // An index past the colour table states no colour.
    QTest::newRow("missing colour") << head + "\\cf9 x}"
                                    << "x"
                                    << "family=Arial";
    QTest::newRow("group restores") << head + "{\\b\\i\\cf1\\f1 x}y}"
                                    << "y"
                                    << "family=Arial";
    // \plain resets every character property, including the font, which returns to the \deff0
    // default.
    QTest::newRow("plain resets") << head + "\\b\\i\\ul\\strike\\cf1\\fs40\\f1\\plain x}"
                                  << "x"
                                  << "family=Arial";
    // \pard resets paragraph properties only; character formats carry on across \pard and \par.
    QTest::newRow("pard keeps character format") << head + "\\b\\pard x}"
                                                 << "x"
                                                 << "family=Arial bold";
    QTest::newRow("formats survive paragraphs") << head + "\\i a\\par x}"
                                                << "x"
                                                << "family=Arial italic";
    // In \dbch text the associated font \af1 and size \afs30 apply, giving 15 points instead of
    // \f0.
    QTest::newRow("associated font in double-byte text") << head + "{\\f0\\af1\\afs30\\dbch x}"
                                                         << "x"
                                                         << "family=Times New Roman size=15";
    // \loch text uses \f0 and \fs20, even though \hich set an associated font just before.
    QTest::newRow("low ansi text uses plain font") << head + "{\\hich\\af1\\loch\\f0\\fs20 x}"
                                                   << "x"
                                                   << "family=Arial size=10";
    QTest::newRow("right to left uses associated font") << head + "{\\rtlch\\af1\\f0 x}"
                                                        << "x"
                                                        << "family=Times New Roman";
    // Font entries may stand directly in the table, separated only by semicolons, without groups
    // of their own.
    QTest::newRow("font table outside groups")
        << QByteArray("{\\rtf1{\\fonttbl\\f0\\fnil Sans;\\f1\\fnil Serif;}\\f1 x}") << "x"
        << "family=Serif";
    // The name's bytes are decoded with the code page of the font's \fcharset, not the document's.
    QTest::newRow("font name in its own charset")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset128 \\'82\\'6c\\'82\\'72\\'20\\'83\\'53\\'83\\'56"
                      "\\'83\\'62\\'83\\'4e;}}\\f0 x}")
        << "x" << QStringLiteral("family=ＭＳ ゴシック");
    // The hidden \panose and \falt groups do not become part of the font name.
    QTest::newRow("font name hidden alternatives")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0{\\*\\panose 0}Liberation Serif{\\*\\falt Times};}}\\f0 x}") << "x"
        << "family=Liberation Serif";
}

void TestRtfReader::appliesFormats()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QFETCH(QString, format);
    const auto document = readRtf(rtf);
    // On failure the message shows the whole text that was read.
    QVERIFY2(plainText(*document).contains(text), qPrintable(plainText(*document)));
    QCOMPARE(describeStated(formatOf(*document, text)), format);
}

void TestRtfReader::replacesSelectionAndKeepsBaseFormat()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat base;
    base.setFontFamilies({QStringLiteral("Base Family")});
    base.setFontPointSize(20);
    base.setFontItalic(true);
    // The base format applies to "[old]"; "!" gets an empty format.
    cursor.insertText(QStringLiteral("[old]"), base);
    cursor.insertText(QStringLiteral("!"), QTextCharFormat());
    cursor.setPosition(1);
    // The selection covers "old", between the brackets.
    cursor.setPosition(4, QTextCursor::KeepAnchor);

    // The selection is replaced. The inserted runs start from the base format at the cursor, with
    // the RTF's own properties added on top.
    Rtf::insertDocument(cursor, QByteArrayView("{\\rtf1 {\\b A}B\\par {\\fs10 C}\\plain D}"));

    QCOMPARE(plainText(document), QStringLiteral("[AB\nCD]!"));
    // "[" is at 0 and the inserted "AB\nCD" takes positions 1 to 5. The cursor ends at 6, before
    // "]", with no selection left.
    QCOMPARE(cursor.position(), 6);
    QVERIFY(!cursor.hasSelection());
    QCOMPARE(describeStated(formatOf(document, QStringLiteral("A"))),
             QStringLiteral("family=Base Family size=20 bold italic"));
    QCOMPARE(describeStated(formatOf(document, QStringLiteral("B"))),
             QStringLiteral("family=Base Family size=20 italic"));
    QCOMPARE(describeStated(formatOf(document, QStringLiteral("C"))),
             QStringLiteral("family=Base Family size=5 italic"));
    // \plain returns D to the base format, not to empty defaults. C had \fs10, which is 5 points.
    QCOMPARE(describeStated(formatOf(document, QStringLiteral("D"))),
             QStringLiteral("family=Base Family size=20 italic"));
    // One undo step takes the whole insertion back.
    document.undo();
    QCOMPARE(plainText(document), QStringLiteral("[old]!"));
}

void TestRtfReader::takesCharactersOfStringsAsThemselves()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    // From a QStringView, characters such as ü and U+65E5 are taken as they are, without any code
    // page. Hex escapes still use \ansicpg1251, so \'e4 becomes д.
    Rtf::insertDocument(cursor, QStringView(u"{\\rtf1\\ansi\\ansicpg1251 Grüße \u65E5 \\'e4}"));
    QCOMPARE(plainText(document), QStringLiteral("Grüße \u65E5 д"));
}

void TestRtfReader::typesBehindImageAsText()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextImageFormat image;
    image.setName(QStringLiteral("no-such-image.png"));
    image.setFontItalic(true);
    // The image file need not exist; only the format the cursor carries after the image matters.
    cursor.insertImage(image);
    Rtf::insertDocument(cursor, QByteArrayView("{\\rtf1 x}"));
    // Text typed after an image takes the image's italic, but none of its image properties.
    const QTextCharFormat format = formatOf(document, QStringLiteral("x"));
    QVERIFY(!format.isImageFormat());
    QVERIFY(!format.hasProperty(QTextFormat::ImageName));
    QVERIFY(format.fontItalic());
}

void TestRtfReader::survivesHostileInput_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    constexpr int million = 1000000;
    // A million groups are opened and never closed, yet the text inside is still read.
    QTest::newRow("million nested groups") << "{\\rtf1 a" + QByteArray(million, '{') + "b" << QStringLiteral("ab");
    QTest::newRow("million nested groups closed")
        << "{\\rtf1 a" + QByteArray(million, '{') + "\\b b" + QByteArray(million, '}') + "c}" << QStringLiteral("abc");
    // A million paragraph marks before "x" give a million newlines, and "x" still follows.
    QTest::newRow("million paragraphs") << "{\\rtf1 " + QByteArray("\\par ").repeated(million) + "x}"
                                        << QString(million, u'\n') + u'x';
    // A \bin count past the end swallows the rest of the input.
    QTest::newRow("bin past the end") << QByteArray("{\\rtf1 a\\bin999999999 bcd}") << QStringLiteral("a");
    // A negative \bin count is ignored, and "b" is read as text.
    QTest::newRow("negative bin") << QByteArray("{\\rtf1 a\\bin-5 b}") << QStringLiteral("ab");
    // A count that overflows is treated like one past the end.
    QTest::newRow("bin overflowing") << QByteArray("{\\rtf1 a\\bin99999999999999999999 b}") << QStringLiteral("a");
    // A code point out of range becomes U+FFFD, and its fallback "?" is still skipped.
    QTest::newRow("unicode out of range")
        << QByteArray("{\\rtf1 \\u99999999?a\\u-99999?b}") << QStringLiteral("\uFFFDa\uFFFDb");
    QTest::newRow("uc overflowing") << QByteArray("{\\rtf1\\uc2147483648 \\u1055 abcdefghijklm}")
                                    << QStringLiteral("Пklm");
    QTest::newRow("negative uc") << QByteArray("{\\rtf1\\uc-4 \\u1055 ab}") << QStringLiteral("Пab");
    QTest::newRow("font index missing") << QByteArray("{\\rtf1{\\fonttbl{\\f0 A;}}\\f999999 x\\f-5 y}")
                                        << QStringLiteral("xy");
    QTest::newRow("colour index missing")
        << QByteArray("{\\rtf1{\\colortbl;}\\cf9999 x\\cf2147483647 y}") << QStringLiteral("xy");
    // For \'zz only the backslash and apostrophe are dropped, and "zz" stays as text. The \'4 cut
    // short by the brace is dropped.
    QTest::newRow("invalid hex") << QByteArray("{\\rtf1 a\\'zzb\\'4}") << QStringLiteral("azzb");
    // An unknown \ansicpg, like the unknown \fcharset below, leaves hex escapes read as
    // Windows-1252.
    QTest::newRow("unknown code page") << QByteArray("{\\rtf1\\ansicpg99999 \\'e4}") << QStringLiteral("ä");
    QTest::newRow("unknown charset") << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset250 A;}}\\f0 \\'e4}")
                                     << QStringLiteral("ä");
    QTest::newRow("truncated escape") << QByteArray("{\\rtf1 abc\\'") << QStringLiteral("abc");
    QTest::newRow("truncated after backslash") << QByteArray("{\\rtf1 abc\\") << QStringLiteral("abc");
    // A lead byte of code page 932 with no trail byte becomes U+FFFD.
    QTest::newRow("truncated lead byte") << QByteArray("{\\rtf1\\ansicpg932 a\\'93") << QStringLiteral("a\uFFFD");
    QTest::newRow("unterminated groups") << QByteArray("{\\rtf1 a{\\i b{\\b c") << QStringLiteral("abc");
    // Closing braces before the document starts are skipped.
    QTest::newRow("stray closing braces") << QByteArray("}}{\\rtf1 a}") << QStringLiteral("a");
    QTest::newRow("numbers overflowing") << QByteArray("{\\rtf1\\fs99999999999999999999 a\\f-99999999999999 b}")
                                         << QStringLiteral("ab");
    QTest::newRow("million letters in one word")
        << "{\\rtf1 a\\" + QByteArray(million, 'x') + " b}" << QStringLiteral("ab");
    // Each "\'" is followed by a backslash instead of hex digits, so each one is dropped.
    QTest::newRow("million empty hex escapes")
        << "{\\rtf1 a" + QByteArray("\\'").repeated(million) + "z}" << QStringLiteral("az");
    // Each switch takes effect at the next escape: \'e4 is д under 1251 and ä under 1250, 50000
    // times each.
    QTest::newRow("million code page switches")
        << "{\\rtf1 " + QByteArray("\\ansicpg1251\\'e4\\ansicpg1250\\'e4").repeated(50000) + "}"
        << QStringLiteral("дä").repeated(50000);
    // Input that is not RTF comes through as its own plain text.
    QTest::newRow("not rtf at all") << QByteArray("plain") << QStringLiteral("plain");
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestRtfReader::survivesHostileInput()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    // A hang would end in CTest's timeout; reading speed is measured by bench/rtf_benchmark.
    const auto document = readRtf(rtf);
    QCOMPARE(plainText(*document), expected);
}

QTEST_MAIN(TestRtfReader)
#include "tst_rtf_reader.moc"
