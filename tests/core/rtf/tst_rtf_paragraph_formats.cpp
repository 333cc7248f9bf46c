// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/rtf/rtf_reader.h"
#include "core/rtf/rtf_writer.h"
#include "rtf_test_support.h"
#include "support/libre_office.h"

#include <QGuiApplication>
#include <QTest>

using namespace RtfTestSupport;

namespace {

// Header shared by every label in this file: a font table with one font, that font as the default,
// and \fs24 (24 half-points, so 12 pt). The editor and LibreOffice therefore read the same text
// font, and only paragraph properties differ between cases.
const QByteArray labelHead = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Liberation Serif;}}\\f0\\fs24 ";

/// A plain paragraph "A", the paragraph "X" in the state the words leave, and a plain paragraph "B".
QByteArray label(const QByteArray &words)
{
    // Each paragraph opens with \pard, so X gets only what the words state. The plain paragraphs A
    // and B show whether those properties leak backwards or forwards. The space after the words
    // ends their last control word, so it is not read as text of X.
    return labelHead + "\\pard A\\par\\pard " + words + " X\\par\\pard B\\par}";
}

/// The paragraph properties a format states, in pixels; nothing for a paragraph as plain as can be.
QString describeParagraph(const QTextBlockFormat &format)
{
    QStringList parts;
    // Only the horizontal bits of the alignment are kept, so a vertical flag cannot change the
    // description.
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    // Left alignment counts as plain, which is why the "left" case expects an empty description.
    // Any other value appears only if the format actually states an alignment.
    if (format.hasProperty(QTextFormat::BlockAlignment) && alignment != Qt::AlignLeft) {
        parts << (alignment == Qt::AlignHCenter   ? QStringLiteral("centred")
                  : alignment == Qt::AlignRight   ? QStringLiteral("right")
                  : alignment == Qt::AlignJustify ? QStringLiteral("justified")
                                                  : QStringLiteral("alignment=%1").arg(int(alignment)));
    }
    // A length of zero is left out, so a plain paragraph gives an empty string. QString::arg
    // prints a whole qreal without decimals, for example 48 as "48px".
    const auto length = [&parts](const char *name, qreal pixels) {
        if (pixels != 0)
            parts << QStringLiteral("%1=%2px").arg(QLatin1StringView(name)).arg(pixels);
    };
    length("left", format.leftMargin());
    length("right", format.rightMargin());
    length("first", format.textIndent());
    length("before", format.topMargin());
    length("after", format.bottomMargin());
    // Single spacing, the default line height type, adds nothing. A proportional height is a
    // percentage, as in the case \sl360\slmult1, which expects lines=150%.
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        parts << QStringLiteral("lines=%1%").arg(format.lineHeight());
        break;
    case QTextBlockFormat::MinimumHeight:
        parts << QStringLiteral("lines>=%1px").arg(format.lineHeight());
        break;
    case QTextBlockFormat::FixedHeight:
        parts << QStringLiteral("lines=%1px").arg(format.lineHeight());
        break;
    default:
        break;
    }
    // The parts keep a fixed order: alignment, left, right, first, before, after, lines. The
    // "everything at once" case expects exactly that order.
    return parts.join(u' ');
}

// One entry per block, written "[format] text". A plain paragraph "A" gives "[] A".
QStringList describeParagraphs(const QTextDocument &document)
{
    QStringList result;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        result << QStringLiteral("[%1] %2").arg(describeParagraph(block.blockFormat()), block.text());
    return result;
}

QByteArray writeAll(const QTextDocument &document)
{
    // characterCount() includes the document's final paragraph separator. Ending the range one
    // short covers all the text without that last separator.
    return Rtf::writeDocument(document, 0, document.characterCount() - 1);
}

/// What the writer states between the paragraphs "A" and "X".
QByteArray writtenBefore(const QByteArray &rtf, char paragraph)
{
    // The first "\par" followed by a newline is taken as the end of paragraph A. The text between
    // it and the letter is returned, with the five bytes of the mark skipped and the rest trimmed.
    // RTF control words are lower-case, so an upper-case letter such as 'X' can only match text.
    // If either search fails, "(not found)" is returned, so QCOMPARE shows a readable mismatch
    // instead of a slice taken from a negative position.
    const qsizetype mark = rtf.indexOf("\\par\n");
    const qsizetype text = rtf.indexOf(paragraph, mark);
    return mark < 0 || text < 0 ? QByteArray("(not found)") : rtf.mid(mark + 5, text - mark - 5).trimmed();
}

// One row of paragraph-format expectations. readsAndWritesBack uses every row; the shared
// LibreOffice label uses only rows without libreOfficeDiffers.
struct FormatCase
{
    // Row tag in readsAndWritesBack, and also the text of that case's paragraph in
    // everyParagraphFormatLabel.
    const char *name;
    // RTF control words placed in front of the paragraph's text, inside a \pard that has already
    // reset everything.
    const char *words;
    /// What the editor shows for X.
    const char *editor;
    /// What the writer states in front of X.
    const char *written;
    /// Where LibreOffice reads the label in a way of its own, why; such a case is not compared with it.
    const char *libreOfficeDiffers = nullptr;
};

// 15 twips make a pixel.
const FormatCase formatCases[] = {
    {"left", "\\ql", "", ""},
    {"centred", "\\qc", "centred", "\\qc"},
    {"right", "\\qr", "right", "\\qr"},
    {"justified", "\\qj", "justified", "\\qj"},
    {"left indent", "\\li720", "left=48px", "\\li720"},
    {"right indent", "\\ri360", "right=24px", "\\ri360"},
    {"Word's indents for either direction", "\\lin720\\rin360", "left=48px right=24px", "\\li720\\ri360"},
    {"first-line indent", "\\fi360", "first=24px", "\\fi360"},
    {"hanging indent", "\\li720\\fi-360", "left=48px first=-24px", "\\li720\\fi-360"},
    {"hanging no further than the left edge", "\\li720\\fi-2000", "left=48px first=-48px", "\\li720\\fi-720",
     "LibreOffice lets a first line hang into the page's margin, where the editor has none"},
    {"no indent into the margin", "\\li-500\\ri-300", "", "",
     "LibreOffice lets indents reach into the page's margin, where the editor has none"},
    {"indent within Word's limit", "\\li99999999", "left=2112px", "\\li31680",
     "LibreOffice drops an indent beyond a limit of its own"},
    {"space before", "\\sb240", "before=16px", "\\sb240"},
    {"space after", "\\sa120", "after=8px", "\\sa120"},
    {"no negative space", "\\sb-100\\sa-50", "", ""},
    {"line spacing 1.5", "\\sl360\\slmult1", "lines=150%", "\\sl360\\slmult1"},
    {"line spacing at least", "\\sl360\\slmult0", "lines>=24px", "\\sl360\\slmult0"},
    {"line spacing at least without slmult", "\\sl360", "lines>=24px", "\\sl360\\slmult0"},
    {"line spacing exactly", "\\sl-300\\slmult0", "lines=20px", "\\sl-300\\slmult0"},
    {"single line spacing", "\\sl360\\slmult1\\sl0", "", ""},
    {"everything at once", "\\qr\\li300\\ri150\\fi-150\\sb60\\sa90\\sl480\\slmult1",
     "right left=20px right=10px first=-10px before=4px after=6px lines=200%",
     "\\qr\\li300\\ri150\\fi-150\\sb60\\sa90\\sl480\\slmult1"},
    {"pard states nothing again", "\\qc\\li720\\pard", "", ""},
    {"plain leaves the paragraph alone", "\\qc\\plain\\f0\\fs24", "centred", "\\qc"},
    {"a property of the group the mark is in", "{\\qc}\\li0", "", ""},
};

/// A label with every paragraph format that LibreOffice reads as we do on paragraphs of its own, followed by
/// one without any.
QByteArray everyParagraphFormatLabel()
{
    // Each case LibreOffice agrees on becomes its own \pard paragraph, with the case name as its
    // text. A last paragraph, "plain", has no \par; it ends the document and states no format.
    QByteArray body = labelHead;
    for (const FormatCase &formatCase : formatCases) {
        if (!formatCase.libreOfficeDiffers)
            body += QByteArray("\\pard ") + formatCase.words + ' ' + formatCase.name + "\\par ";
    }
    return body + "\\pard plain}";
}

int paragraphsOfEveryFormatLabel()
{
    // Must use the same filter as everyParagraphFormatLabel, plus one for the closing "plain"
    // paragraph. Both tests that use it check the paragraph count against it.
    return 1 + int(std::count_if(std::begin(formatCases), std::end(formatCases),
                                 [](const FormatCase &formatCase) { return !formatCase.libreOfficeDiffers; }));
}

} // namespace

/// Paragraph formats: alignment, indents, space before and after, and line spacing, as the reader takes
/// them from RTF, the writer puts them back, and LibreOffice reads what the writer wrote.
class TestRtfParagraphFormats : public QObject
{
    Q_OBJECT

private slots:
    // By QTest convention, each slot with a _data twin runs once for every row that its twin adds.
    void readsAndWritesBack_data();
    void readsAndWritesBack();
    void paragraphsTypedIntoAParagraph_data();
    void paragraphsTypedIntoAParagraph();
    void roundTripKeepsEveryFormat();
    void libreOfficeReadsOurOutputAsTheLabel();
};

void TestRtfParagraphFormats::readsAndWritesBack_data()
{
    QTest::addColumn<QByteArray>("words");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QByteArray>("written");
    for (const FormatCase &formatCase : formatCases) {
        // editor is stored with fromLatin1, so the expected descriptions must stay ASCII.
        QTest::newRow(formatCase.name) << QByteArray(formatCase.words) << QString::fromLatin1(formatCase.editor)
                                       << QByteArray(formatCase.written);
    }
}

void TestRtfParagraphFormats::readsAndWritesBack()
{
    QFETCH(QByteArray, words);
    QFETCH(QString, editor);
    QFETCH(QByteArray, written);
    // All three paragraphs are compared. A property that leaks into A or B fails the test just as
    // a wrong X does. For example, \li720 becomes 720 / 15 = 48 pixels.
    const auto document = readRtf(label(words));
    QCOMPARE(describeParagraphs(*document),
             (QStringList{QStringLiteral("[] A"), QStringLiteral("[%1] X").arg(editor), QStringLiteral("[] B")}));

    const QByteArray rtf = writeAll(*document);
    // Whatever X states, the output must contain a \pard that sets every paragraph property
    // explicitly to left or zero.
    QVERIFY2(rtf.contains("\\pard\\ql\\li0\\ri0\\fi0\\sb0\\sa0\\sl0\\slmult0 "), rtf.constData());
    // The written column can differ from the words when the reader limits a value. \fi-2000 under
    // \li720 is written as \fi-720, because a first line never hangs past the left edge.
    // \li99999999 is written as \li31680, which is 2112 pixels.
    QCOMPARE(writtenBefore(rtf, 'X'), written);
}

void TestRtfParagraphFormats::paragraphsTypedIntoAParagraph_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("paragraphs");

    // Typed between "a" and "z" of a centred paragraph.
    QTest::newRow("text alone keeps the paragraph's format")
        << QByteArray("{\\rtf1 x}") << QStringList{QStringLiteral("[centred] axz")};
    // A bare \pard does not reset the host paragraph; it stays centred.
    QTest::newRow("pard alone too") << QByteArray("{\\rtf1\\pard x}") << QStringList{QStringLiteral("[centred] axz")};
    QTest::newRow("a stated format replaces it")
        << QByteArray("{\\rtf1\\pard\\qr\\li300 x}") << QStringList{QStringLiteral("[right left=20px] axz")};
    // A trailing \par must not leave an extra empty paragraph behind; the result is still one
    // paragraph, "axz".
    QTest::newRow("also when the label ends with a mark")
        << QByteArray("{\\rtf1\\pard\\qr x\\par}") << QStringList{QStringLiteral("[right] axz")};
    // Properties the RTF does not state keep the host's values: \sb120 adds 8 pixels before, and
    // the alignment stays centred.
    QTest::newRow("only the stated properties")
        << QByteArray("{\\rtf1\\sb120 x}") << QStringList{QStringLiteral("[centred before=8px] axz")};
    // The middle paragraph states nothing after its \pard, so it takes the host's centred format
    // rather than a plain one.
    QTest::newRow("each paragraph its own") << QByteArray("{\\rtf1\\pard\\qr x\\par\\pard y\\par\\pard\\qj\\fi300 w}")
                                            << QStringList{QStringLiteral("[right] ax"), QStringLiteral("[centred] y"),
                                                           QStringLiteral("[justified first=20px] wz")};
    // An empty pasted paragraph still gets its own block. \li300 becomes 300 / 15 = 20 pixels on
    // top of the host's centring.
    QTest::newRow("empty paragraphs too")
        << QByteArray("{\\rtf1\\pard\\qr\\par\\pard\\li300\\par\\pard x}")
        << QStringList{QStringLiteral("[right] a"), QStringLiteral("[centred left=20px] "),
                       QStringLiteral("[centred] xz")};
    // RTF without any text changes nothing, not even the host's format; the \qr here has no
    // effect.
    QTest::newRow("a label without text changes nothing")
        << QByteArray("{\\rtf1\\pard\\qr}") << QStringList{QStringLiteral("[centred] az")};
}

// Host document: a single centred paragraph "az". The RTF goes in at position 1, between "a" and
// "z". The first pasted paragraph then joins "a", and the last one joins "z".
void TestRtfParagraphFormats::paragraphsTypedIntoAParagraph()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, paragraphs);
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // The block format is set before any text, so the single block is centred from the start.
    cursor.setBlockFormat(centred);
    cursor.insertText(QStringLiteral("az"));
    cursor.setPosition(1);
    Rtf::insertDocument(cursor, rtf);
    QCOMPARE(describeParagraphs(document), paragraphs);
}

void TestRtfParagraphFormats::roundTripKeepsEveryFormat()
{
    const auto source = readRtf(everyParagraphFormatLabel());
    // Checks first that the label really produced one block per included case, so the comparison
    // that follows cannot pass on a short document.
    QCOMPARE(source->blockCount(), paragraphsOfEveryFormatLabel());
    // Read, write and read again. Equal descriptions mean the writer states every property the
    // reader took in.
    const auto copy = readRtf(writeAll(*source));
    QCOMPARE(describeParagraphs(*copy), describeParagraphs(*source));
}

void TestRtfParagraphFormats::libreOfficeReadsOurOutputAsTheLabel()
{
    TASTENBRETT_REQUIRE_LIBRE_OFFICE();
    const QByteArray label = everyParagraphFormatLabel();
    // The original label and our rewrite of it are converted in one call. Element 0 belongs to the
    // label and element 1 to the rewrite.
    const QList<QByteArray> converted = LibreOffice::toFlatOdf({label, writeAll(*readRtf(label))});
    const QStringList fromLabel = LibreOffice::paragraphFormats(converted.at(0));
    // The size check makes sure LibreOffice found a paragraph for every paragraph of the label
    // before the two lists are compared.
    QCOMPARE(fromLabel.size(), qsizetype(paragraphsOfEveryFormatLabel()));
    QCOMPARE(LibreOffice::paragraphFormats(converted.at(1)), fromLabel);
}

QTEST_MAIN(TestRtfParagraphFormats)
#include "tst_rtf_paragraph_formats.moc"
