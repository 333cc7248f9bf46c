// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/font_chooser.h"
#include "platform/german_translations.h"

#include <QApplication>
#include <QFontDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

/// Qt's own texts (the editor's context menu, the font dialog) speak German like the rest of the program.
class TestGermanTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void contextMenuSpeaksGerman();
    void fontDialogSpeaksGerman();
};

// Failing here stops every test of the class, since without the translations none can pass.
void TestGermanTranslations::initTestCase()
{
    QVERIFY2(installGermanTranslations(*qApp), "Qt's German translations (qt6-translations-l10n) are missing");
}

void TestGermanTranslations::contextMenuSpeaksGerman()
{
    QPlainTextEdit editor;
    // The standard context menu belongs to the caller, so the unique_ptr deletes it.
    const std::unique_ptr<QMenu> menu(editor.createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << action->text().section(u'\t', 0, 0);
    QVERIFY2(texts.contains(QStringLiteral("&Rückgängig")), qPrintable(texts.join(u'|')));
    QVERIFY2(texts.contains(QStringLiteral("Alles auswählen")), qPrintable(texts.join(u'|')));
}

void TestGermanTranslations::fontDialogSpeaksGerman()
{
    // Only prepare is called, without flags, font name or size, before the title is read.
    FontDialogChooser chooser;
    QFontDialog dialog;
    chooser.prepare(dialog);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Schriftart auswählen"));
}

QTEST_MAIN(TestGermanTranslations)
#include "tst_german_translations.moc"
