// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/font_chooser.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QTest>

class TestFontChooser : public QObject
{
    Q_OBJECT

private slots:
    void dialogOffersEffectsOnlyOnRequest_data();
    void dialogOffersEffectsOnlyOnRequest();
    void sampleShowsWithoutTheEffects();
    void opensOnTheFamilysPlainStyle();
};

// Only the row with FontChooser::Effects expects the dialog's check boxes to be visible.
void TestFontChooser::dialogOffersEffectsOnlyOnRequest_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("effectsShown");

    QTest::newRow("screen and printer fonts") << int(FontChooser::ScreenFonts | FontChooser::PrinterFonts) << false;
    QTest::newRow("with effects") << int(FontChooser::ScreenFonts | FontChooser::Effects) << true;
}

// Every check box the dialog contains must match the expected visibility, and at least one must
// exist. The dialog must use Qt's own widgets, since a native dialog has no child widgets to find.
void TestFontChooser::dialogOffersEffectsOnlyOnRequest()
{
    QFETCH(int, flags);
    QFETCH(bool, effectsShown);
    FontDialogChooser chooser;
    chooser.setFlags(flags);
    QFontDialog dialog;
    chooser.prepare(dialog);
    dialog.show();
    const QList<QCheckBox *> boxes = dialog.findChildren<QCheckBox *>();
    QVERIFY(!boxes.isEmpty());
    for (const QCheckBox *box : boxes)
        QCOMPARE(box->isVisible(), effectsShown);
    QVERIFY(dialog.testOption(QFontDialog::DontUseNativeDialog));
}

// The sample field is found by the object name Qt's font dialog gives it. Its height is checked
// only after the window is exposed, once layout has run, and it must be at least one line of its
// font tall.
void TestFontChooser::sampleShowsWithoutTheEffects()
{
    // The "Beispiel" box shared its row with the effects: alone, it shrank to nothing.
    FontDialogChooser chooser;
    chooser.setFlags(FontChooser::ScreenFonts | FontChooser::PrinterFonts);
    QFontDialog dialog;
    chooser.prepare(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const auto *sample = dialog.findChild<QLineEdit *>(QStringLiteral("qt_fontDialog_sampleEdit"));
    QVERIFY(sample);
    QVERIFY(!sample->text().isEmpty());
    QVERIFY2(sample->height() >= sample->fontMetrics().height(), qPrintable(QString::number(sample->height())));
}

// The family is read from QFontInfo, the one actually drawn, not the one requested. The expected
// weight is the one that family resolves to by default, at 12 points.
void TestFontChooser::opensOnTheFamilysPlainStyle()
{
    // Whatever family the machine draws text in: the dialog opens on its upright style of normal weight,
    // not on the first of its list.
    const QString family = QFontInfo(QApplication::font()).family();
    FontDialogChooser chooser;
    chooser.setFontName(family);
    chooser.setFontSize(12);
    QFontDialog dialog;
    chooser.prepare(dialog);
    const QFont current = dialog.currentFont();
    QCOMPARE(current.family(), family);
    QCOMPARE(current.style(), QFont::StyleNormal);
    QCOMPARE(current.weight(), QFontInfo(QFont(family)).weight());
    QCOMPARE(current.pointSizeF(), 12.0);
}

QTEST_MAIN(TestFontChooser)
#include "tst_font_chooser.moc"
