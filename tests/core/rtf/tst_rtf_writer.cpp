// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/rtf/rtf_reader.h"
#include "core/rtf/rtf_writer.h"
#include "rtf_test_support.h"
#include "support/libre_office.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace RtfTestSupport;

namespace {

/// A piece of a test document: text (a '\n' starts a paragraph) in one character format.
struct Run
{
    QString text;
    QTextCharFormat format;
};

// Builds a format from loose property strings, each recognised by its shape: the four keywords set
// a flag, a leading '#' is a colour, a trailing "pt" is a point size and anything else is a font
// family; a later string of the same kind replaces an earlier one. For {"DejaVu Sans Mono",
// "15pt", "bold", "italic", "#008000"} the result is that family at 15 points, bold, italic and
// green; "10.5pt" gives 10.5 points.
QTextCharFormat charFormat(std::initializer_list<const char *> properties)
{
    QTextCharFormat format;
    for (const QString property : properties) {
        if (property == u"bold")
            format.setFontWeight(QFont::Bold);
        else if (property == u"italic")
            format.setFontItalic(true);
        else if (property == u"underline")
            format.setFontUnderline(true);
        else if (property == u"strike")
            format.setFontStrikeOut(true);
        else if (property.startsWith(u'#'))
            format.setForeground(QColor(property));
        else if (property.endsWith(u"pt"))
            format.setFontPointSize(property.chopped(2).toDouble());
        else
            format.setFontFamilies({property});
    }
    return format;
}

// The default font for both sides of every comparison: build() and read() set it and
// describeRange() passes it to describeEffective(), so text in this font is described the same on
// either side. At 11 points it appears as \fs22 in the writer's output, RTF counting in half
// points.
QFont documentFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(11);
    return font;
}

// Appends the runs in order; the cursor moves past each insertion, so the characters land in the
// order listed and each run keeps its own format.
std::unique_ptr<QTextDocument> build(const QList<Run> &runs)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(documentFont());
    QTextCursor cursor(document.get());
    for (const Run &run : runs)
        cursor.insertText(run.text, run.format);
    return document;
}

// The counterpart of build(): parses RTF into an empty document with the same default font, so
// descriptions of the copy and of the source can be compared directly.
std::unique_ptr<QTextDocument> read(QByteArrayView rtf)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(documentFont());
    QTextCursor cursor(document.get());
    Rtf::insertDocument(cursor, rtf);
    return document;
}

// The text of a range in runs of equal visible format, a paragraph break as "¶".
QStringList describeRange(const QTextDocument &document, int from, int to)
{
    // Walks character by character: a paragraph separator becomes an entry of its own and ends the
    // current run; any other character is appended to the last entry if its format description
    // equals the one before, otherwise it opens a new "[description] " entry. For "a\nb" in one
    // format this gives three entries: a run "a", "¶" and a run "b".
    QStringList runs;
    QString previous;
    for (int position = from; position < to; ++position) {
        const QChar c = document.characterAt(position);
        if (c == QChar::ParagraphSeparator) {
            runs << QStringLiteral("¶");
            previous.clear();
            continue;
        }
        const QString format = describeEffective(formatAt(document, position), document.defaultFont());
        // The isEmpty() and "¶" checks start a new entry even when the description equals the
        // cleared previous value, which would otherwise append the character to the "¶" entry or
        // call last() on an empty list.
        if (format != previous || runs.isEmpty() || runs.last() == u"¶")
            runs << QStringLiteral("[%1] ").arg(format);
        runs.last() += c;
        previous = format;
    }
    return runs;
}

QStringList describeAll(const QTextDocument &document)
{
    // characterCount() includes the separator every QTextDocument keeps after its last block; the
    // range stops before it, so an empty document yields an empty list.
    return describeRange(document, 0, document.characterCount() - 1);
}

QString findTool(const char *name)
{
    // Returns an empty string when no executable of that name is on the search path.
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

} // namespace

// Needed so that QTest::addColumn and QFETCH can hold a QList<Run> as a data column.
Q_DECLARE_METATYPE(QList<Run>)

/// Writing a selection as RTF, read back by our reader and by other programs.
class TestRtfWriter : public QObject
{
    Q_OBJECT

private slots:
    void roundTrips_data();
    void roundTrips();
    void writesEmptyRange();
    void statesEveryPropertySoBaseFormatDoesNotLeak();
    void encodesCharacters_data();
    void encodesCharacters();
    void writesFontAndColourTables();
    void libreOfficeReadsWhatWeWrite();
    void pandocReadsWhatWeWrite();
};

void TestRtfWriter::roundTrips_data()
{
    // Each row writes the range from..to of the built document and expects the reader to give back
    // exactly that range's runs; from may exceed to, and either may lie outside the document.
    QTest::addColumn<QList<Run>>("runs");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");

    const QList<Run> formatted{
        {QStringLiteral("plain "), {}},
        {QStringLiteral("bold"), charFormat({"bold"})},
        {QStringLiteral(" italic"), charFormat({"italic"})},
        {QStringLiteral(" under"), charFormat({"underline"})},
        {QStringLiteral(" struck"), charFormat({"strike"})},
        {QStringLiteral(" red"), charFormat({"#ff0000"})},
        {QStringLiteral(" mono"), charFormat({"DejaVu Sans Mono", "15pt", "bold", "italic", "#008000"})},
        {QStringLiteral(" half"), charFormat({"10.5pt"})},
    };
    // Counts UTF-16 code units, the unit of document positions, so a character outside the basic
    // plane counts as two.
    const auto length = [](const QList<Run> &runs) {
        qsizetype size = 0;
        for (const Run &run : runs)
            size += run.text.size();
        return int(size);
    };
    // 6 + 4 + 7 + 6 + 7 + 4 + 5 + 5 = 44 characters; "bold" occupies positions 6 to 9, so the rows
    // below starting at 8 or ending at 9 cut that run inside.
    const int formattedLength = length(formatted);
    const QList<Run> scripts{
        {QStringLiteral("Grüße € „x“ ‚y‘ … Œ ÿ Ÿ – Ελληνικά Привет 日本語 ﬁ ẞ"), charFormat({"italic"})}};

    QTest::newRow("plain text") << QList<Run>{{QStringLiteral("Hello, world"), {}}} << 0 << 12;
    QTest::newRow("every format") << formatted << 0 << formattedLength;
    QTest::newRow("starts inside a run") << formatted << 8 << formattedLength;
    QTest::newRow("ends inside a run") << formatted << 0 << 9;
    QTest::newRow("inside one run") << formatted << 7 << 9;
    // to lies before from; roundTrips() expects the same result as for 3 to 30, from inside "plain
    // " to the end of " struck".
    QTest::newRow("reversed range") << formatted << 30 << 3;
    QTest::newRow("windows-1252 and beyond") << scripts << 0 << length(scripts);
    // The emoji and the musical symbol take two positions each, so 0 to 7 covers all of "a😀b𝄞c".
    QTest::newRow("outside the basic plane")
        << QList<Run>{{QStringLiteral("a😀b"), {}}, {QStringLiteral("𝄞c"), charFormat({"bold"})}} << 0 << 7;
    // Positions 0 to 6 hold a, two separators, b, two separators and c, so 7 takes everything,
    // including two empty paragraphs.
    QTest::newRow("paragraphs and empty paragraphs")
        << QList<Run>{{QStringLiteral("a\n\n"), {}}, {QStringLiteral("b\n\nc"), charFormat({"underline"})}} << 0 << 7;
    // On "a\nb": 0 to 2 is "a¶", 1 to 3 is "¶b" and 1 to 2 the separator alone.
    QTest::newRow("ends after a paragraph break") << QList<Run>{{QStringLiteral("a\nb"), {}}} << 0 << 2;
    QTest::newRow("starts at a paragraph break") << QList<Run>{{QStringLiteral("a\nb"), {}}} << 1 << 3;
    QTest::newRow("only a paragraph break") << QList<Run>{{QStringLiteral("a\nb"), {}}} << 1 << 2;
    QTest::newRow("tabs and line breaks")
        << QList<Run>{{QStringLiteral("a\tb\u2028c"), {}}, {QStringLiteral("\td"), charFormat({"bold"})}} << 0 << 7;
    // Fourteen characters that look like RTF syntax and must come back as text, not as control
    // words or groups.
    QTest::newRow("characters RTF escapes")
        << QList<Run>{{QStringLiteral("\\{}\\par {\\b x}"), charFormat({"strike"})}} << 0 << 14;
    QTest::newRow("font name with escapes")
        << QList<Run>{{QStringLiteral("x"), charFormat({"Font {Grüße} \\ 日本"})}} << 0 << 1;
    // Clamped to 0 to 44 in roundTrips(); the writer's output must equal that range to pass.
    QTest::newRow("range clamped to the document") << formatted << -5 << 99999;
    // Font and colour tables of many kilobytes, longer than any room the writer keeps for them.
    QList<Run> manyFonts;
    // 300 distinct family names and colours; i = 10 gives 0x030a0a, that is red 3, green 10, blue
    // 10, and from i = 256 on the last term carries into green.
    for (int i = 0; i < 300; ++i) {
        QTextCharFormat format;
        format.setFontFamilies({QStringLiteral("Schrift Nummer %1 mit einem langen Namen").arg(i)});
        format.setForeground(QColor::fromRgb(QRgb(0x10000 * (i % 7) + 0x100 * (i % 11) + i)));
        manyFonts << Run{QStringLiteral("x%1 ").arg(i), format};
    }
    QTest::newRow("long font and colour tables") << manyFonts << 0 << length(manyFonts);
}

void TestRtfWriter::roundTrips()
{
    QFETCH(QList<Run>, runs);
    QFETCH(int, from);
    QFETCH(int, to);
    const auto source = build(runs);
    const QByteArray rtf = Rtf::writeDocument(*source, from, to);

    // The output must be plain 7-bit ASCII, every other character being escaped; on failure the
    // RTF itself is printed.
    QVERIFY2(std::all_of(rtf.begin(), rtf.end(), [](char c) { return uchar(c) < 0x80; }), rtf.constData());
    // A second write of the same range must give the same bytes, so table order and numbering may
    // not vary between calls.
    QCOMPARE(Rtf::writeDocument(*source, from, to), rtf);

    // Normalises the range as the writer must: put in order and clamped to the last position
    // before the final separator. For 30 and 3 this gives 3 and 30; for -5 and 99999 on the
    // formatted runs, 0 and 44.
    const int end = source->characterCount() - 1;
    const int first = qBound(0, qMin(from, to), end);
    const int last = qBound(0, qMax(from, to), end);
    const auto copy = read(rtf);
    // The whole copy must equal the source range run for run, so any property lost, added or spilt
    // into a neighbouring run fails here.
    QCOMPARE(describeAll(*copy), describeRange(*source, first, last));
}

void TestRtfWriter::writesEmptyRange()
{
    // An empty range inside formatted text must still yield a complete RTF group; equal brace
    // counts are a quick check, not a parse.
    const auto source = build({{QStringLiteral("abc"), charFormat({"bold"})}});
    const QByteArray rtf = Rtf::writeDocument(*source, 2, 2);
    QVERIFY(rtf.startsWith("{\\rtf1"));
    QVERIFY(rtf.trimmed().endsWith('}'));
    QCOMPARE(rtf.count('{'), rtf.count('}'));
    QCOMPARE(plainText(*read(rtf)), QString());
    // A default-constructed document, holding only its final separator, is written as well.
    QCOMPARE(plainText(*read(Rtf::writeDocument(QTextDocument(), 0, 0))), QString());
}

void TestRtfWriter::statesEveryPropertySoBaseFormatDoesNotLeak()
{
    const auto source = build({{QStringLiteral("plain"), {}}});
    const QByteArray rtf = Rtf::writeDocument(*source, 0, 5);

    QTextDocument target;
    target.setDefaultFont(documentFont());
    QTextCursor cursor(&target);
    // Text in every property the writer handles; the cursor's format after it is the base the
    // inserted RTF would inherit unless each property is stated explicitly.
    cursor.insertText(QStringLiteral(">"), charFormat({"bold", "italic", "underline", "strike", "Other", "30pt"}));
    Rtf::insertDocument(cursor, rtf);
    // Positions 1 to 5 are the inserted "plain", just after ">"; they must be described exactly as
    // the source is, without bold, italic, underline, strike, the family "Other" or 30 points.
    QCOMPARE(describeRange(target, 1, 6), describeAll(*source));
}

void TestRtfWriter::encodesCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("ascii") << QStringLiteral("Az 09~") << QByteArray(" Az 09~\\par");
    QTest::newRow("latin-1 letter") << QStringLiteral("ü") << QByteArray(" \\'fc\\par");
    // Windows-1252 puts the euro at 0x80 and „ at 0x84, where Latin-1 has control codes, so these
    // rows tell the two code pages apart.
    QTest::newRow("euro in the 0x80 row") << QStringLiteral("€") << QByteArray(" \\'80\\par");
    QTest::newRow("low double quote") << QStringLiteral("„") << QByteArray(" \\'84\\par");
    QTest::newRow("no-break space") << QStringLiteral("\u00A0") << QByteArray(" \\'a0\\par");
    // Д is U+0414, 1044 in decimal.
    QTest::newRow("cyrillic") << QStringLiteral("Д") << QByteArray(" \\u1044\\'3f\\par");
    // U+FB01 is 64257, above 32767, so it is written as 64257 − 65536 = −1279.
    QTest::newRow("above 0x7fff is negative") << QStringLiteral("\uFB01") << QByteArray(" \\u-1279\\'3f\\par");
    // U+1F600 is written as its two UTF-16 halves, 0xD83D and 0xDE00, giving 55357 − 65536 =
    // −10179 and 56832 − 65536 = −8704.
    QTest::newRow("surrogate pair") << QStringLiteral("😀") << QByteArray(" \\u-10179\\'3f\\u-8704\\'3f\\par");
    QTest::newRow("braces and backslash") << QStringLiteral("{\\}") << QByteArray(" \\{\\\\\\}\\par");
    QTest::newRow("tab") << QStringLiteral("a\tb") << QByteArray(" a\\tab b\\par");
    QTest::newRow("line break") << QStringLiteral("a\u2028b") << QByteArray(" a\\line b\\par");
    // U+FFFC, the character QTextDocument uses to mark an embedded object, is left out of the
    // output.
    QTest::newRow("object marker dropped") << QStringLiteral("a\uFFFCb") << QByteArray(" ab\\par");
}

void TestRtfWriter::encodesCharacters()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    const auto source = build({{text, {}}});
    const QByteArray rtf = Rtf::writeDocument(*source, 0, int(text.size()));
    // Plain text states colour index 0, the empty first entry of the colour table, just before the
    // text; the range stops before the document's final separator, yet the expected fragment still
    // ends in \par.
    QVERIFY2(rtf.contains("\\cf0" + expected), rtf.constData());
}

void TestRtfWriter::writesFontAndColourTables()
{
    const auto source = build({{QStringLiteral("a"), charFormat({"Liberation Serif", "#0000ff"})},
                               {QStringLiteral("b"), charFormat({"#ff8000"})},
                               {QStringLiteral("c"), charFormat({"Liberation Serif", "#0000ff", "bold"})}});
    const QByteArray rtf = Rtf::writeDocument(*source, 0, 3);
    // The header declares ANSI text in code page 1252, with font 0 as the default.
    QVERIFY2(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"), rtf.constData());
    // Font 0 is the document's default font; further families follow in order of first use.
    QVERIFY2(rtf.contains("{\\fonttbl{\\f0\\fnil\\fcharset0 DejaVu Sans;}{\\f1\\fnil\\fcharset0 Liberation Serif;}}"),
             rtf.constData());
    // Colour entries start at 1 after the empty entry 0: blue becomes 1 and #ff8000 becomes 2 as
    // 255, 128, 0; the second use of blue adds no entry.
    QVERIFY2(rtf.contains("{\\colortbl;\\red0\\green0\\blue255;\\red255\\green128\\blue0;}"), rtf.constData());
    // The first run states every property in full, with 11 points as \fs22; later runs state only
    // what changes: b switches to font 0 and colour 2, c back to font 1 and colour 1 and turns
    // bold on.
    QVERIFY2(rtf.contains("\\f1\\fs22\\b0\\i0\\ulnone\\strike0\\nosupersub\\up0\\caps0\\scaps0\\expndtw0\\highlight0"
                          "\\chcbpat0\\cb0\\cf1 a\\f0\\cf2 b\\f1\\b\\cf1 c\\par"),
             rtf.constData());
}

namespace {

// A document with every format the writer keeps, for the programs that read our output.
std::unique_ptr<QTextDocument> formattedForOtherPrograms()
{
    // Three paragraphs: the first in Liberation Serif at 12 points with text in several scripts
    // and an emoji, the second four words in one style each with plain spaces between, the third a
    // red 9-point monospaced word followed by a plain tab and word.
    return build({
        {QStringLiteral("Grüße € „Anführung“ Ελληνικά 日本語 😀\n"), charFormat({"Liberation Serif", "12pt"})},
        {QStringLiteral("Fett"), charFormat({"bold"})},
        {QStringLiteral(" "), {}},
        {QStringLiteral("kursiv"), charFormat({"italic"})},
        {QStringLiteral(" "), {}},
        {QStringLiteral("unterstrichen"), charFormat({"underline"})},
        {QStringLiteral(" "), {}},
        {QStringLiteral("durchgestrichen"), charFormat({"strike"})},
        {QStringLiteral("\n"), {}},
        {QStringLiteral("rot"), charFormat({"DejaVu Sans Mono", "9pt", "#ff0000"})},
        {QStringLiteral("\tTab"), {}},
    });
}

// Whether a text stands inside an HTML element, however deeply nested.
bool isInsideElement(const QString &html, const QString &element, const QString &text)
{
    // Matches the bare opening tag, then any characters that do not begin its closing tag, then
    // the escaped text; so <strike><span style="...">durchgestrichen</span></strike> counts, but
    // an opening tag with attributes does not.
    const QString pattern = QStringLiteral("<%1>(?:(?!</%1>).)*%2").arg(element, QRegularExpression::escape(text));
    // DotMatchesEverythingOption lets the match run across line breaks in the markup.
    return html.contains(QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption));
}

QString runTool(const QString &program, const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.start(program, arguments);
    // Returns an empty string when the program does not start within 10 seconds or does not finish
    // within 3 minutes; callers treat empty output as failure.
    if (!process.waitForStarted(10000))
        return {};
    process.write(input);
    // Closing standard input ends the input, which a program reading from stdin, as pandoc does
    // here, waits for before it finishes.
    process.closeWriteChannel();
    if (!process.waitForFinished(180000)) {
        process.kill();
        return {};
    }
    // Only standard output is returned, decoded as UTF-8.
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

void TestRtfWriter::libreOfficeReadsWhatWeWrite()
{
    TASTENBRETT_REQUIRE_LIBRE_OFFICE();
    const QString soffice = LibreOffice::program();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto source = formattedForOtherPrograms();
    QFile rtfFile(dir.filePath(QStringLiteral("probe.rtf")));
    QVERIFY(rtfFile.open(QIODevice::WriteOnly));
    // characterCount() is one past the last position; the writer clamps it, as the clamped
    // round-trip row requires.
    rtfFile.write(Rtf::writeDocument(*source, 0, source->characterCount()));
    rtfFile.close();

    // A user profile inside the temporary directory keeps this run apart from any other
    // LibreOffice profile; the HTML lands next to the input as probe.html, so the tool's standard
    // output is not used.
    runTool(soffice,
            {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
             QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("html"),
             QStringLiteral("--outdir"), dir.path(), rtfFile.fileName()},
            {});
    const QString html = QString::fromUtf8(readFile(dir.filePath(QStringLiteral("probe.html"))));
    QVERIFY2(!html.isEmpty(), "LibreOffice wrote no HTML");

    QTextDocument converted;
    converted.setHtml(html);
    // The checks below see LibreOffice's result through Qt's HTML import, so they hold only for
    // what both keep.
    const QStringList paragraphsRead = paragraphs(converted);
    QVERIFY2(paragraphsRead.size() >= 3, qPrintable(html));
    QCOMPARE(paragraphsRead.at(0), QStringLiteral("Grüße € „Anführung“ Ελληνικά 日本語 😀"));
    QCOMPARE(paragraphsRead.at(1), QStringLiteral("Fett kursiv unterstrichen durchgestrichen"));
    // simplified() turns the tab between the words into one space, whatever whitespace the
    // conversion leaves.
    QCOMPARE(paragraphsRead.at(2).simplified(), QStringLiteral("rot Tab"));
    QVERIFY2(html.contains(QStringLiteral("Liberation Serif")), qPrintable(html));
    QVERIFY2(html.contains(QStringLiteral("DejaVu Sans Mono")), qPrintable(html));
    // The 9-point size is looked for in the style text of the markup itself.
    QVERIFY2(html.contains(QStringLiteral("font-size: 9pt")), qPrintable(html));
    // Comparing with >= accepts any heavier weight the HTML may state.
    QVERIFY(formatOf(converted, QStringLiteral("Fett")).fontWeight() >= QFont::Bold);
    QVERIFY(formatOf(converted, QStringLiteral("kursiv")).fontItalic());
    QVERIFY(formatOf(converted, QStringLiteral("unterstrichen")).fontUnderline());
    // LibreOffice nests a "text-decoration: none" span inside <strike>, which Qt's HTML import reads as
    // the end of the strike-out; so look at the markup itself.
    QVERIFY2(isInsideElement(html, QStringLiteral("strike"), QStringLiteral("durchgestrichen")), qPrintable(html));
    // Bold must not spill into italic, which the writer states as off for that run.
    QVERIFY(!formatOf(converted, QStringLiteral("Fett")).fontItalic());
    QCOMPARE(formatOf(converted, QStringLiteral("rot")).foreground().color(), QColor(Qt::red));
}

void TestRtfWriter::pandocReadsWhatWeWrite()
{
    TASTENBRETT_REQUIRE_PROGRAM("pandoc", "pandoc");
    const QString pandoc = findTool("pandoc");
    const auto source = formattedForOtherPrograms();
    // pandoc reads the RTF from standard input and writes HTML to standard output, both passing
    // through runTool().
    const QString html =
        runTool(pandoc, {QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"), QStringLiteral("html")},
                Rtf::writeDocument(*source, 0, source->characterCount()));
    QVERIFY2(!html.isEmpty(), "pandoc wrote no HTML");

    QTextDocument converted;
    converted.setHtml(html);
    const QString text = plainText(converted);
    // pandoc 2.17 decodes each half of a surrogate pair on its own, so the emoji is left out here.
    QVERIFY2(text.contains(QStringLiteral("Grüße € „Anführung“ Ελληνικά 日本語 ")), qPrintable(html));
    QVERIFY2(text.contains(QStringLiteral("Fett kursiv unterstrichen durchgestrichen")), qPrintable(html));
    QVERIFY(formatOf(converted, QStringLiteral("Fett")).fontWeight() >= QFont::Bold);
    QVERIFY(formatOf(converted, QStringLiteral("kursiv")).fontItalic());
    QVERIFY(formatOf(converted, QStringLiteral("unterstrichen")).fontUnderline());
    // Qt's HTML import does not know <del>, pandoc's element for struck-out text.
    QVERIFY2(isInsideElement(html, QStringLiteral("del"), QStringLiteral("durchgestrichen")), qPrintable(html));
    // kursiv must not be bold: either no weight is set or it is below Bold.
    QVERIFY(!formatOf(converted, QStringLiteral("kursiv")).hasProperty(QTextFormat::FontWeight) ||
            formatOf(converted, QStringLiteral("kursiv")).fontWeight() < QFont::Bold);
}

QTEST_MAIN(TestRtfWriter)
#include "tst_rtf_writer.moc"
