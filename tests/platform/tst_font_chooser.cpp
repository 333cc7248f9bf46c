// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/font_chooser.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QTest>

class TestFontChooser : public QObject
{
    Q_OBJECT

private slots:
    void dialogOffersEffectsOnlyOnRequest_data();
    void dialogOffersEffectsOnlyOnRequest();
};

void TestFontChooser::dialogOffersEffectsOnlyOnRequest_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("effectsShown");

    QTest::newRow("screen and printer fonts") << int(FontChooser::ScreenFonts | FontChooser::PrinterFonts) << false;
    QTest::newRow("with effects") << int(FontChooser::ScreenFonts | FontChooser::Effects) << true;
}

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

QTEST_MAIN(TestFontChooser)
#include "tst_font_chooser.moc"
