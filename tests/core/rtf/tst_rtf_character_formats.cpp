// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/rtf/rtf_reader.h"
#include "core/rtf/rtf_writer.h"
#include "rtf_test_support.h"
#include "support/libre_office.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTextLayout>

#include <array>

using namespace RtfTestSupport;

namespace {

// Every label has the same tables: colour 1 is red, 2 yellow, 3 green, 4 the automatic colour.
const QByteArray labelHead = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Liberation Serif;}}"
                             "{\\colortbl;\\red255\\green0\\blue0;\\red255\\green255\\blue0;\\red0\\green255\\blue0;;}"
                             "\\f0\\fs24 ";

/// "A", then "X" in a group that states the control words, then "B".
QByteArray label(const QByteArray &words)
{
    // The words sit in a group around X alone, so position 0 is A, 1 is X and 2 is B.
    // readsAndWritesBack relies on these positions and checks that nothing leaks from the group to
    // B.
    return labelHead + "A{" + words + " X}B}";
}

// One row of control words is shared by readsAndWritesBack, the round trip and, unless
// libreOfficeDiffers is set, the LibreOffice comparison.
struct FormatCase
{
    // Serves both as the QTest row name and as the key under which libreOfficeReadings stores this
    // label's reading. libreOfficeReadsOurOutputAsTheLabel finds the reading by this name.
    const char *name;
    // Control words without a trailing space; label() adds the space that ends the last word
    // before X.
    const char *words;
    /// What the editor shows for X.
    const char *editor;
    /// What the writer states between A and X.
    const char *written;
    /// Where LibreOffice reads the label in a way of its own, why; such a case is not compared with it.
    const char *libreOfficeDiffers = nullptr;
};

// The writer's colour table lists colours as it meets them, so a document's first colour is 1.
const FormatCase formatCases[] = {
    {"superscript", "\\super", "super", "\\super"},
    {"subscript", "\\sub", "sub", "\\sub"},
    {"superscript switched off", "\\super\\nosupersub", "", ""},
    {"subscript after superscript", "\\super\\sub", "sub", "\\sub"},
    {"raised", "\\up6", "raised", "\\up6"},
    {"raised by default", "\\up", "raised", "\\up6"},
    {"lowered", "\\dn4", "lowered", "\\dn4"},
    {"raise switched off", "\\up6\\up0", "", ""},
    {"raised beyond Word's limit", "\\up99999", "raised", "\\up3168",
     "LibreOffice bounds raised text by a limit of its own, 13999 % of the font size"},
    {"superscript and raised", "\\super\\up2", "super raised", "\\super\\up2"},
    {"highlight", "\\highlight2", "background=#ffff00", "\\highlight1"},
    {"highlight switched off", "\\highlight2\\highlight0", "", ""},
    {"highlight in the automatic colour", "\\highlight4", "", "",
     "LibreOffice paints a highlight in the automatic colour black, over black text"},
    {"highlight missing from the table", "\\highlight99", "", "",
     "LibreOffice paints a highlight in a colour the table lacks black, over black text"},
    {"shading", "\\chcbpat3", "background=#00ff00", "\\chcbpat1"},
    {"character background", "\\cb3", "background=#00ff00", "\\cb1"},
    {"highlight over shading", "\\chcbpat3\\highlight2", "background=#ffff00", "\\highlight1\\chcbpat2"},
    {"shading over character background", "\\cb1\\chcbpat3", "background=#00ff00", "\\chcbpat1\\cb2"},
    {"all capitals", "\\caps", "caps=all", "\\caps"},
    {"small capitals", "\\scaps", "caps=small", "\\scaps"},
    {"capitals switched off", "\\caps\\caps0", "", ""},
    {"all capitals above small capitals", "\\scaps\\caps", "caps=all", "\\caps"},
    {"small capitals left when capitals end", "\\scaps\\caps\\caps0", "caps=small", "\\scaps",
     "LibreOffice holds capitals and small capitals as one property, which \\caps0 switches off"},
    {"underline", "\\ul", "underline=single", "\\ul"},
    {"dotted underline", "\\uld", "underline=dotted", "\\uld"},
    {"dashed underline", "\\uldash", "underline=dash", "\\uldash"},
    {"dash-dot underline", "\\uldashd", "underline=dashdot", "\\uldashd"},
    {"dash-dot-dot underline", "\\uldashdd", "underline=dashdotdot", "\\uldashdd"},
    {"wave underline", "\\ulwave", "underline=wave", "\\ulwave"},
    {"double underline", "\\uldb", "underline=single", "\\uldb"},
    {"thick underline", "\\ulth", "underline=single", "\\ulth"},
    {"word underline", "\\ulw", "underline=single", "\\ulw"},
    {"thick dotted underline", "\\ulthd", "underline=dotted", "\\ulthd"},
    {"thick dashed underline", "\\ulthdash", "underline=dash", "\\ulthdash"},
    {"thick dash-dot underline", "\\ulthdashd", "underline=dashdot", "\\ulthdashd"},
    {"thick dash-dot-dot underline", "\\ulthdashdd", "underline=dashdotdot", "\\ulthdashdd"},
    {"long dashed underline", "\\ulldash", "underline=dash", "\\ulldash"},
    {"thick long dashed underline", "\\ulthldash", "underline=dash", "\\ulthldash"},
    {"heavy wave underline", "\\ulhwave", "underline=wave", "\\ulhwave"},
    {"double wave underline", "\\ululdbwave", "underline=wave", "\\ululdbwave"},
    {"underline kind replaced", "\\uldb\\ulwave", "underline=wave", "\\ulwave"},
    {"underline switched off", "\\uldb\\ulnone", "", ""},
    {"underline kind switched off", "\\ulth\\ulth0", "", ""},
    {"strike-through", "\\strike", "strike", "\\strike"},
    {"double strike-through", "\\striked1", "strike", "{\\striked1"},
    {"double strike-through switched off", "\\striked1\\striked0", "", ""},
    {"double strike-through leaves strike-through", "\\strike\\striked1\\striked0", "strike", "\\strike",
     "LibreOffice lets \\striked0, once stated after \\strike, switch off any strike-through"},
    {"letters spaced", "\\expndtw60", "spacing=4px", "\\expndtw60"},
    {"letters condensed", "\\expndtw-30", "spacing=-2px", "\\expndtw-30"},
    {"letters spaced in quarter points", "\\expnd12", "spacing=4px", "\\expndtw60"},
    {"letter spacing switched off", "\\expndtw60\\expndtw0", "", ""},
    {"letters spaced beyond Word's limit", "\\expndtw-99999999", "spacing=-2112px", "\\expndtw-31680",
     "LibreOffice keeps letter spacing in 16 bits of 1/100 mm, which -1584 pt overflows"},
};

/// The formats beyond font, size, weight, slant and colour as the editor shows them, from Qt's own properties.
QString describeShown(const QTextCharFormat &format)
{
    // Reads only Qt's own properties. describeFully adds the exact offset and any user properties.
    QStringList parts;
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        parts << QStringLiteral("super");
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        parts << QStringLiteral("sub");
    // Only the sign of the baseline offset is shown here. Its exact percentage is left to
    // describeFully, so the editor column stays independent of the font size.
    if (format.baselineOffset() > 0)
        parts << QStringLiteral("raised");
    else if (format.baselineOffset() < 0)
        parts << QStringLiteral("lowered");
    // Qt styles missing from this map are reported as "other". Double, thick and word underlines
    // therefore show as "single" in the table, as the Qt style chosen for them is SingleUnderline.
    static const QHash<int, QString> underlines{
        {QTextCharFormat::SingleUnderline, QStringLiteral("single")},
        {QTextCharFormat::DotLine, QStringLiteral("dotted")},
        {QTextCharFormat::DashUnderline, QStringLiteral("dash")},
        {QTextCharFormat::DashDotLine, QStringLiteral("dashdot")},
        {QTextCharFormat::DashDotDotLine, QStringLiteral("dashdotdot")},
        {QTextCharFormat::WaveUnderline, QStringLiteral("wave")},
    };
    if (format.underlineStyle() != QTextCharFormat::NoUnderline)
        parts << QStringLiteral("underline=") + underlines.value(format.underlineStyle(), QStringLiteral("other"));
    if (format.fontStrikeOut())
        parts << QStringLiteral("strike");
    if (format.fontCapitalization() == QFont::AllUppercase)
        parts << QStringLiteral("caps=all");
    else if (format.fontCapitalization() == QFont::SmallCaps)
        parts << QStringLiteral("caps=small");
    // A background counts only when its brush has a style. Its colour is written by name, for
    // example #ffff00 for colour 2 of labelHead.
    if (format.background().style() != Qt::NoBrush)
        parts << QStringLiteral("background=") + format.background().color().name();
    // Only absolute spacing is reported, in pixels. For example, \expndtw60 is 60 twips, which is
    // 3 pt, which is 4 px at 4/3 px per point, hence "spacing=4px".
    if (format.hasProperty(QTextFormat::FontLetterSpacing) && format.fontLetterSpacingType() == QFont::AbsoluteSpacing)
        parts << QStringLiteral("spacing=%1px").arg(format.fontLetterSpacing());
    return parts.join(u' ');
}

/// Everything a character's format holds that a reader of the text could miss: what shows, exactly, and
/// what the format carries beyond Qt's own properties.
QString describeFully(const QTextCharFormat &format, const QFont &defaultFont)
{
    // Combines the effective font view with the shown formats, so two characters compare equal
    // only when both agree.
    QStringList parts{describeEffective(format, defaultFont), describeShown(format)};
    // The offset is printed with 12 significant digits, so a round trip that changes the
    // percentage only slightly still shows a difference.
    if (format.baselineOffset() != 0)
        parts << QStringLiteral("offset=%1%").arg(format.baselineOffset(), 0, 'g', 12);
    const QMap<int, QVariant> properties = format.properties();
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        // Properties at or above UserProperty are ones Qt does not define. Each is listed by its
        // offset from UserProperty, so a round trip must keep these as well.
        if (it.key() >= QTextFormat::UserProperty)
            parts << QStringLiteral("user%1=%2").arg(it.key() - QTextFormat::UserProperty).arg(it.value().toString());
    }
    return parts.join(u' ');
}

// One entry per character in [from, to): the character, a space, then its full description.
QStringList describeCharacters(const QTextDocument &document, int from, int to)
{
    QStringList characters;
    for (int position = from; position < to; ++position) {
        characters << QString(document.characterAt(position)) + u' ' +
                          describeFully(formatAt(document, position), document.defaultFont());
    }
    return characters;
}

QStringList describeCharacters(const QTextDocument &document)
{
    // characterCount includes the paragraph separator every QTextDocument ends with, so
    // subtracting one leaves it out.
    return describeCharacters(document, 0, document.characterCount() - 1);
}

QByteArray writeAll(const QTextDocument &document)
{
    // Uses the same range as describeCharacters, so the final paragraph separator is not written.
    return Rtf::writeDocument(document, 0, document.characterCount() - 1);
}

/// What the writer states between the runs "A" and "X".
QByteArray writtenBetween(const QByteArray &rtf)
{
    // The label puts a space before A, at the end of labelHead. The slice starts two bytes after
    // that space, just past A, and stops before X. For example, " A\super X" gives "\super" once
    // trimmed. If either mark is missing, the result is a text no row expects.
    const qsizetype a = rtf.indexOf(" A");
    const qsizetype x = rtf.indexOf('X', a);
    return a < 0 || x < 0 ? QByteArray("(no A or X)") : rtf.mid(a + 2, x - a - 2).trimmed();
}

// Every control word in runs of their own, and at the end all at once, ungrouped.
QByteArray everyFormatLabel()
{
    // "Plain " comes first, so the first run states no formats.
    QByteArray body = labelHead + "Plain ";
    for (const FormatCase &formatCase : formatCases) {
        // Cases that LibreOffice reads its own way are left out, since this label is also one of
        // wholeLabels and compared with LibreOffice.
        if (!formatCase.libreOfficeDiffers)
            body += QByteArray("{") + formatCase.words + ' ' + formatCase.name + "} ";
    }
    // Sub- and superscript nested inside bold, italic and coloured text, so the inner groups must
    // combine with the outer formats.
    body += "\\par {\\b\\i\\cf1 H{\\sub 2}O x{\\super 3}}\\par ";
    // Left ungrouped, these formats stay in force to the document's end. The tests that insert
    // more text after this label depend on the cursor still carrying them.
    body += "\\super\\up6\\uldb\\striked1\\scaps\\highlight2\\chcbpat3\\cb1\\expndtw60 Everything}";
    return body;
}

// Runs that change formats directly from one to the next, so the writer switches each off and on.
QByteArray switchingFormatsLabel()
{
    return labelHead + "a{\\super\\uldb\\highlight2 b}{\\sub\\ulwave\\chcbpat3 c}{\\up6\\caps\\striked1 d}"
                       "{\\dn6\\scaps\\strike\\cb1 e}{\\caps\\ulthd f}{\\expndtw60\\ulw\\highlight2\\chcbpat3 g}"
                       "{\\ulth\\strike\\striked1\\cb3 h}{\\striked1\\super i}{\\strike j}k\\par "
                       "{\\sub\\up3 l}\\sub\\ulthdash m\\par n}";
}

// The same formats as LibreOffice writes them.
QByteArray libreOfficeSample()
{
    // TASTENBRETT_SAMPLES_DIR is joined to the path as a string literal. readFile gives an empty
    // array if the file cannot be opened, so readsFormatsLibreOfficeWrites then fails on its
    // contains check.
    return readFile(QStringLiteral(TASTENBRETT_SAMPLES_DIR "/rtf-samples/libreoffice-character-formats.rtf"));
}

/// The labels LibreOffice reads besides the single control words.
const QList<std::pair<QString, QByteArray>> &wholeLabels()
{
    // Built once on first use. Each name is both a test row and a key into libreOfficeReadings.
    static const QList<std::pair<QString, QByteArray>> labels{
        {QStringLiteral("written by LibreOffice"), libreOfficeSample()},
        {QStringLiteral("every control word"), everyFormatLabel()},
        {QStringLiteral("formats switching from run to run"), switchingFormatsLabel()},
        {QStringLiteral("superscript in paragraphs of its own"),
         labelHead + "{\\super one}\\par {\\super two}\\par {\\super\\b three}}"},
    };
    return labels;
}

/// The top of the ink in columns [left, right), or -1 where there is none.
int inkTop(const QImage &image, int left, int right)
{
    // Scans rows from the top and returns the first row holding a pixel darker than grey 128
    // within the columns. The columns are clamped to the image.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = qMax(0, left); x < qMin(right, image.width()); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                return y;
        }
    }
    return -1;
}

// label is what LibreOffice reads from the label RTF; ours is what it reads from our writer's
// rewrite of the same label.
struct LibreOfficeReading
{
    QStringList label;
    QStringList ours;
};

// LibreOffice starts once for all documents; its readings are kept for the whole test run.
const QHash<QString, LibreOfficeReading> &libreOfficeReadings()
{
    // The lambda runs once per test run. Without a LibreOffice program it returns an empty hash,
    // so every lookup yields an empty reading.
    static const QHash<QString, LibreOfficeReading> readings = [] {
        QHash<QString, LibreOfficeReading> result;
        if (LibreOffice::program().isEmpty())
            return result;
        QStringList names;
        QList<QByteArray> documents;
        // Each name adds two documents, the label and our rewrite of it. For name i they therefore
        // sit at 2*i and 2*i+1 in the converted list.
        const auto add = [&](const QString &name, const QByteArray &rtf) {
            names << name;
            documents << rtf << writeAll(*readRtf(rtf));
        };
        for (const FormatCase &formatCase : formatCases) {
            if (!formatCase.libreOfficeDiffers)
                add(QString::fromLatin1(formatCase.name), label(formatCase.words));
        }
        for (const auto &[name, rtf] : wholeLabels())
            add(name, rtf);
        // All documents go through a single conversion call. The indexing below takes its results
        // in the order the documents were given.
        const QList<QByteArray> converted = LibreOffice::toFlatOdf(documents);
        for (qsizetype i = 0; i < names.size(); ++i) {
            result.insert(names.at(i), {LibreOffice::characterRuns(converted.at(2 * i)),
                                        LibreOffice::characterRuns(converted.at(2 * i + 1))});
        }
        return result;
    }();
    return readings;
}

} // namespace

/// Character formats beyond font, size, weight, slant and colour: super- and subscript, raised and
/// lowered text, highlight and shading, capitals, kinds of underline and strike-through, letter spacing.
class TestRtfCharacterFormats : public QObject
{
    Q_OBJECT

private slots:
    void readsAndWritesBack_data();
    void readsAndWritesBack();
    void readsFormatsLibreOfficeWrites_data();
    void readsFormatsLibreOfficeWrites();
    void roundTripKeepsEveryFormat_data();
    void roundTripKeepsEveryFormat();
    void writesFormatsOffSoBaseFormatDoesNotLeak();
    void textWithoutFormatsTakesThemFromTextBefore();
    void drawsRaisedAndSpacedTextByItsMeasure_data();
    void drawsRaisedAndSpacedTextByItsMeasure();
    void libreOfficeReadsOurOutputAsTheLabel_data();
    void libreOfficeReadsOurOutputAsTheLabel();
};

void TestRtfCharacterFormats::readsAndWritesBack_data()
{
    QTest::addColumn<QByteArray>("words");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QByteArray>("written");
    for (const FormatCase &formatCase : formatCases) {
        QTest::newRow(formatCase.name) << QByteArray(formatCase.words) << QString::fromLatin1(formatCase.editor)
                                       << QByteArray(formatCase.written);
    }
}

void TestRtfCharacterFormats::readsAndWritesBack()
{
    QFETCH(QByteArray, words);
    QFETCH(QString, editor);
    QFETCH(QByteArray, written);
    // Reads A, X, B, so positions 0 to 2 are the three letters, and only X may show formats.
    const auto document = readRtf(label(words));
    QCOMPARE(plainText(*document), QStringLiteral("AXB"));
    QCOMPARE(describeShown(formatAt(*document, 0)), QString());
    QCOMPARE(describeShown(formatAt(*document, 1)), editor);
    QCOMPARE(describeShown(formatAt(*document, 2)), QString());

    const QByteArray rtf = writeAll(*document);
    // Every written byte must be below 0x80. On failure the whole RTF is printed.
    QVERIFY2(std::all_of(rtf.begin(), rtf.end(), [](char c) { return uchar(c) < 0x80; }), rtf.constData());
    // Compares only what stands between A and X, so differences in the header or after X are not
    // caught here.
    QCOMPARE(writtenBetween(rtf), written);
}

void TestRtfCharacterFormats::readsFormatsLibreOfficeWrites_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("editor");
    // What character-formats-source.rtf says of each run, as LibreOffice wrote it again: run, what shows.
    const std::array<std::array<const char *, 3>, 19> rows{{
        {"subscript", "2", "sub"},
        {"superscript", "3", "super"},
        {"raised", "up", "raised"},
        {"lowered", "down", "lowered"},
        {"superscript switched off", "back", ""},
        {"highlight, written as shading", "highlighted", "background=#ffff00"},
        {"shading", "shaded", "background=#00ff00"},
        {"character background, which LibreOffice drops", "background", ""},
        {"capitals", "capitals", "caps=all"},
        {"small capitals", "Small Capitals", "caps=small"},
        {"dotted underline", "uld", "underline=dotted"},
        {"wave underline", "ulwave", "underline=wave"},
        {"double underline", "uldb", "underline=single"},
        {"heavy wave underline", "ulhwave", "underline=wave"},
        {"underline switched off", "none", ""},
        {"strike-through", "strike", "strike"},
        {"double strike-through", "striked", "strike"},
        {"spaced by 2 pt", "wide", "spacing=2.66667px"},
        {"condensed by 1 pt", "narrow", "spacing=-1.33333px"},
    }};
    // Each row has a row name, the run's text in the sample, and what the editor should show for
    // that run.
    for (const auto &[name, text, editor] : rows)
        QTest::newRow(name) << QString::fromLatin1(text) << QString::fromLatin1(editor);
}

void TestRtfCharacterFormats::readsFormatsLibreOfficeWrites()
{
    QFETCH(QString, text);
    QFETCH(QString, editor);
    const auto document = readRtf(libreOfficeSample());
    QVERIFY2(plainText(*document).contains(text), qPrintable(plainText(*document)));
    // formatOf takes the first occurrence of the text, so a run's text must not appear earlier in
    // the sample with other formats. The spacing rows follow from 4/3 px per point: 2 pt gives
    // 2.66667 px.
    QCOMPARE(describeShown(formatOf(*document, text)), editor);
}

void TestRtfCharacterFormats::roundTripKeepsEveryFormat_data()
{
    QTest::addColumn<QByteArray>("rtf");
    for (const FormatCase &formatCase : formatCases)
        QTest::newRow(formatCase.name) << label(formatCase.words);
    // The whole labels take part in the round trip as well, including those LibreOffice reads
    // differently.
    for (const auto &[name, rtf] : wholeLabels())
        QTest::newRow(qPrintable(name)) << rtf;
    // Not for LibreOffice, which itself misplaces a paragraph mark that comes while superscript is on.
    QTest::newRow("superscript across paragraphs")
        << labelHead + "a\\super b\\par c\\par\\par\\nosupersub d\\super\\par e}";
    QTest::newRow("raised in other sizes")
        << labelHead + "{\\fs17\\up5 a}{\\fs40\\b\\dn7 b}{\\fs96\\i\\up1 c}{\\fs1\\up3168 d}{\\fs3276\\dn3168 e}}";
}

void TestRtfCharacterFormats::roundTripKeepsEveryFormat()
{
    QFETCH(QByteArray, rtf);
    const auto source = readRtf(rtf);
    // Reads the RTF, writes it, and reads the output again. Every character of the copy must then
    // describe like the source, user properties included.
    const auto copy = readRtf(writeAll(*source));
    QCOMPARE(describeCharacters(*copy), describeCharacters(*source));
}

void TestRtfCharacterFormats::writesFormatsOffSoBaseFormatDoesNotLeak()
{
    const auto plain = readRtf(labelHead + "plain}");
    QTextDocument target;
    QTextCursor cursor(&target);
    // After this label the cursor's format holds every format the label ends with, which the next
    // line checks.
    Rtf::insertDocument(cursor, everyFormatLabel());
    const int start = cursor.position();
    QVERIFY(!describeShown(cursor.charFormat()).isEmpty());
    // The plain document's RTF is inserted where all those formats are in force. Its characters
    // can match the plain document only if the writer states each format off rather than leaving
    // it out.
    Rtf::insertDocument(cursor, writeAll(*plain));
    QCOMPARE(describeCharacters(target, start, cursor.position()), describeCharacters(*plain));
}

void TestRtfCharacterFormats::textWithoutFormatsTakesThemFromTextBefore()
{
    QTextDocument target;
    QTextCursor cursor(&target);
    Rtf::insertDocument(cursor, everyFormatLabel());
    const QString before = describeFully(cursor.charFormat(), target.defaultFont());
    const int start = cursor.position();
    // This RTF states no formats, so "more" must take the cursor's format whole, compared
    // character by character with the format before it.
    Rtf::insertDocument(cursor, QByteArrayView("{\\rtf1 more}"));
    for (int position = start; position < cursor.position(); ++position)
        QCOMPARE(describeFully(formatAt(target, position), target.defaultFont()), before);
}

void TestRtfCharacterFormats::drawsRaisedAndSpacedTextByItsMeasure_data()
{
    QTest::addColumn<QByteArray>("size");
    QTest::addColumn<QByteArray>("words");
    QTest::addColumn<int>("raisedPixels");
    QTest::addColumn<int>("spacingPixels");
    // 96 dots per inch: a point is 4/3 pixel, a pixel 15 twips.
    QTest::newRow("up 12 pt in 48 pt") << QByteArray("\\fs96") << QByteArray("\\up24") << 16 << 0;
    QTest::newRow("down 12 pt in 48 pt") << QByteArray("\\fs96") << QByteArray("\\dn24") << -16 << 0;
    QTest::newRow("up 6 pt in 18 pt") << QByteArray("\\fs36") << QByteArray("\\up12") << 8 << 0;
    QTest::newRow("up 6 pt in bold 72 pt") << QByteArray("\\b\\fs144") << QByteArray("\\up12") << 8 << 0;
    QTest::newRow("spaced by 15 pt") << QByteArray("\\fs96") << QByteArray("\\expndtw300") << 0 << 20;
    QTest::newRow("condensed by 3 pt") << QByteArray("\\fs96") << QByteArray("\\expndtw-60") << 0 << -4;
}

void TestRtfCharacterFormats::drawsRaisedAndSpacedTextByItsMeasure()
{
    QFETCH(QByteArray, size);
    QFETCH(QByteArray, words);
    QFETCH(int, raisedPixels);
    QFETCH(int, spacingPixels);
    // The size applies to both letters "H", while the words apply only to the second, so the two
    // differ in nothing else.
    const auto document = readRtf("{\\rtf1" + size + " H{" + words + " H}}");
    QImage image(800, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Shifting the drawing down 150 px keeps raised ink inside the image.
    painter.translate(0, 150);
    document->drawContents(&painter);
    painter.end();

    const QTextLine line = document->begin().layout()->lineAt(0);
    // Both glyphs are the same letter, so the difference of their advances is the letter spacing
    // alone.
    const qreal first = line.cursorToX(1) - line.cursorToX(0);
    const qreal second = line.cursorToX(2) - line.cursorToX(1);
    QCOMPARE(qRound(second - first), spacingPixels);
    // Image y grows downwards, so plain top minus formatted top is how far the second H is raised.
    // The check allows a tolerance of 1 px.
    const int plainTop = inkTop(image, int(line.cursorToX(0)), int(line.cursorToX(1)));
    const int formattedTop = inkTop(image, int(line.cursorToX(1)), int(line.cursorToX(2)));
    QVERIFY(plainTop >= 0 && formattedTop >= 0);
    QVERIFY2(qAbs(plainTop - formattedTop - raisedPixels) <= 1,
             qPrintable(QStringLiteral("raised by %1 px").arg(plainTop - formattedTop)));
}

void TestRtfCharacterFormats::libreOfficeReadsOurOutputAsTheLabel_data()
{
    QTest::addColumn<QString>("name");
    for (const FormatCase &formatCase : formatCases) {
        if (!formatCase.libreOfficeDiffers)
            QTest::newRow(formatCase.name) << QString::fromLatin1(formatCase.name);
    }
    for (const auto &[name, rtf] : wholeLabels())
        QTest::newRow(qPrintable(name)) << name;
}

void TestRtfCharacterFormats::libreOfficeReadsOurOutputAsTheLabel()
{
    QFETCH(QString, name);
    TASTENBRETT_REQUIRE_LIBRE_OFFICE();
    // value() gives an empty reading for a name with no entry, and the next check then fails with
    // its message.
    const LibreOfficeReading reading = libreOfficeReadings().value(name);
    QVERIFY2(!reading.label.isEmpty(), "LibreOffice read nothing from the label");
    // Compares LibreOffice's reading of our output with its reading of the label, run by run,
    // rather than with our own reading.
    QCOMPARE(reading.ours, reading.label);
}

QTEST_MAIN(TestRtfCharacterFormats)
#include "tst_rtf_character_formats.moc"
