// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The stand-ins are drawn with real glyphs, never as the empty box of a missing one: through the fonts the
// list and the keys use, with Qt's fallback to other installed fonts (fonts-symbola has every control
// picture, and the package depends on it).

#include "support/program.h"
#include "support/test_run.h"

#include "core/stand_in.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

#include <set>

namespace {

// Every text that some glyph of `font`, or of the font Qt falls back to, does not draw, with the font
// that was asked.
QStringList missingGlyphs(const QFont &font, const QStringList &texts)
{
    QStringList missing;
    for (const QString &text : texts) {
        QTextLayout layout(text, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun &run : layout.glyphRuns()) {
            const QList<quint32> glyphs = run.glyphIndexes();
            if (std::find(glyphs.begin(), glyphs.end(), 0u) != glyphs.end())
                missing << QStringLiteral("%1 (U+%2) in %3")
                               .arg(text)
                               .arg(QString::number(text.toUcs4().value(0), 16).toUpper())
                               .arg(run.rawFont().familyName());
        }
    }
    return missing;
}

// Every sign a key may show for a label that shows nothing.
QStringList keyStandIns()
{
    std::set<char32_t> standIns;
    for (char32_t character = 0; character <= 0x10FFFF; ++character) {
        if (StandIn::isInvisible(character))
            standIns.insert(StandIn::standInFor(character));
    }
    QStringList texts;
    for (char32_t standIn : standIns)
        texts << QStringView(QChar::fromUcs4(standIn)).toString();
    return texts;
}

} // namespace

class TestStandInGlyphs : public QObject
{
    Q_OBJECT

private slots:
    void standInsHaveGlyphs_data();
    void standInsHaveGlyphs();
};

void TestStandInGlyphs::standInsHaveGlyphs_data()
{
    QTest::addColumn<QString>("where");

    QTest::newRow("the list's entries") << "list";
    QTest::newRow("the list's field") << "field";
    QTest::newRow("a key") << "key";
    QTest::newRow("a key in the font chosen with Schriftart") << "chosen";
}

void TestStandInGlyphs::standInsHaveGlyphs()
{
    QFETCH(QString, where);
    Program program;
    Form2 &keys = program.keys();
    const QAbstractItemModel &list = *keys.characterList()->model();
    QStringList texts;
    for (int row = 0; row < list.rowCount(); ++row)
        texts << list.index(row, 0).data(Qt::DisplayRole).toString();
    texts << keyStandIns();
    QVERIFY(texts.contains(QStringLiteral("␣")) && texts.contains(QStringLiteral("⍽")));

    QFont font;
    if (where == QStringLiteral("list")) {
        font = keys.characterList()->view()->font();
    } else if (where == QStringLiteral("field")) {
        font = keys.characterList()->font();
    } else {
        if (where == QStringLiteral("chosen")) {
            program.fontChooser.setNextAnswer(QStringLiteral("DejaVu Serif"), 14);
            keys.fontButton()->click();
            QCOMPARE(keys.key(0)->font().family(), QStringLiteral("DejaVu Serif"));
        }
        font = keys.key(0)->font();
    }

    const QStringList missing = missingGlyphs(font, texts);
    if (!missing.isEmpty() && !QFontDatabase::families().contains(QStringLiteral("Symbola")))
        TASTENBRETT_SKIP_OR_FAIL(QStringLiteral("no font with the control pictures is installed; install the Debian "
                                                "package fonts-symbola (./test installs it). Missing: %1")
                                     .arg(missing.join(QStringLiteral(", "))));
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestStandInGlyphs)
#include "tst_stand_in_glyphs.moc"
