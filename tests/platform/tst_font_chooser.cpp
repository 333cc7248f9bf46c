#include "platform/font_chooser.h"
#include "platform/german_translations.h"
#include "platform/rich_text_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDialog>
#include <QMenu>
#include <QTest>

class TestFontChooser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dialogOffersEffectsOnlyOnRequest_data();
    void dialogOffersEffectsOnlyOnRequest();
    void dialogAndContextMenuSpeakGerman();
};

void TestFontChooser::initTestCase()
{
    QVERIFY2(installGermanTranslations(*qApp), "Qt's German translations (qt6-translations-l10n) are missing");
}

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

void TestFontChooser::dialogAndContextMenuSpeakGerman()
{
    FontDialogChooser chooser;
    QFontDialog dialog;
    chooser.prepare(dialog);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Schriftart auswählen"));

    RichTextBox editor;
    const std::unique_ptr<QMenu> menu(editor.createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << action->text().section(u'\t', 0, 0);
    QVERIFY2(texts.contains(QStringLiteral("&Rückgängig")), qPrintable(texts.join(u'|')));
}

QTEST_MAIN(TestFontChooser)
#include "tst_font_chooser.moc"
