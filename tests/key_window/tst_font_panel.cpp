// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/font_panel.h"
#include "key_window/push_button.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {

QStringList families(int count)
{
    QStringList names;
    // Two-digit zero padding, "Family 00" to "Family 29" for 30 names, keeps text order the same
    // as number order.
    for (int place = 0; place < count; ++place)
        names << QStringLiteral("Family %1").arg(place, 2, 10, QLatin1Char('0'));
    return names;
}

/// The controls scanning would light: those shown.
QList<QList<QWidget *>> shownGroups(const FontPanel &panel)
{
    QList<QList<QWidget *>> groups;
    // Hidden controls are dropped and groups left empty are skipped, so the result lists what
    // scanning would light, group by group in order.
    for (const QList<QWidget *> &group : panel.scanGroups()) {
        QList<QWidget *> shown;
        for (QWidget *control : group) {
            if (control->isVisibleTo(&panel))
                shown << control;
        }
        if (!shown.isEmpty())
            groups << shown;
    }
    return groups;
}

} // namespace

class TestFontPanel : public QObject
{
    Q_OBJECT

private slots:
    void opensOnThePageOfTheKeysFamily();
    void pagesKeepTheChosenFamily();
    void oneFamilyListIsOnePage();
    void aFamilyNotListedComesFirst();
    void okReportsTheChoiceAndCancelDoesNot();
};

void TestFontPanel::opensOnThePageOfTheKeysFamily()
{
    QWidget owner;
    FontPanel panel(families(30), QStringLiteral("Family 27"), 12, &owner);
    // With 30 families, two pages and six on the last mean the first page holds 24; Family 27 is
    // the fourth on page 1, pages counting from 0.
    QCOMPARE(panel.pageCount(), 2);
    QCOMPARE(panel.page(), 1);
    QVERIFY(panel.familyButton(QStringLiteral("Family 27"))->isChecked());
    QVERIFY(panel.sizeButton(12)->isChecked());
    QVERIFY(panel.previousPageButton()->isEnabled());
    QVERIFY(!panel.nextPageButton()->isEnabled());
    // Six families on the last page: two rows of them, then the pages, the sizes, the answers.
    const QList<QList<QWidget *>> groups = shownGroups(panel);
    QCOMPARE(groups.size(), 2 + 1 + 2 + 1);
    // Six families in rows of four give a row of 4 and a row of 2, the second ending with Family
    // 29.
    QCOMPARE(groups[0].size(), 4);
    QCOMPARE(groups[1].size(), 2);
    QCOMPARE(groups[1].last()->accessibleName(), QStringLiteral("Family 29"));
    QCOMPARE(groups.last(), (QList<QWidget *>{panel.okButton(), panel.cancelButton()}));
    QCOMPARE(panel.sample()->font().family(), QStringLiteral("Family 27"));
}

void TestFontPanel::pagesKeepTheChosenFamily()
{
    QWidget owner;
    FontPanel panel(families(30), QStringLiteral("Family 27"), 12, &owner);
    panel.previousPageButton()->click();
    QCOMPARE(panel.page(), 0);
    // On page 0 Family 27 has no button, so familyButton gives nullptr for a family not on the
    // current page.
    QCOMPARE(panel.familyButton(QStringLiteral("Family 27")), nullptr);
    const QList<QList<QWidget *>> groups = shownGroups(panel);
    for (const QWidget *control : groups.constFirst())
        QVERIFY(!static_cast<const PushButton *>(control)->isChecked());
    // The choice outlives the page change; picking Family 03 then replaces it, so back on page 1
    // the button of 27 is no longer checked.
    QCOMPARE(panel.family(), QStringLiteral("Family 27"));
    panel.familyButton(QStringLiteral("Family 03"))->click();
    QCOMPARE(panel.family(), QStringLiteral("Family 03"));
    panel.nextPageButton()->click();
    QVERIFY(!panel.familyButton(QStringLiteral("Family 27"))->isChecked());
    QCOMPARE(panel.family(), QStringLiteral("Family 03"));
}

void TestFontPanel::oneFamilyListIsOnePage()
{
    QWidget owner;
    FontPanel panel(families(3), QStringLiteral("Family 01"), 10, &owner);
    QCOMPARE(panel.pageCount(), 1);
    // One page hides both paging buttons, which drops the paging group: one family row for three
    // names, two size rows and the answers make 4.
    QVERIFY(!panel.previousPageButton()->isVisibleTo(&panel));
    QVERIFY(!panel.nextPageButton()->isVisibleTo(&panel));
    QCOMPARE(shownGroups(panel).size(), 1 + 2 + 1);
}

void TestFontPanel::aFamilyNotListedComesFirst()
{
    QWidget owner;
    // A family missing from the list still gets a button, placed first and checked.
    FontPanel panel(families(3), QStringLiteral("Elsewhere"), 9.5, &owner);
    QCOMPARE(shownGroups(panel).constFirst().constFirst()->accessibleName(), QStringLiteral("Elsewhere"));
    QVERIFY(panel.familyButton(QStringLiteral("Elsewhere"))->isChecked());
    // A size that is not offered stays as it was until one is chosen.
    QCOMPARE(panel.pointSize(), 9.5);
    // 9.5 matches no offered size, so every size button stays unchecked.
    for (int size : FontPanel::sizes())
        QVERIFY(!panel.sizeButton(size)->isChecked());
}

void TestFontPanel::okReportsTheChoiceAndCancelDoesNot()
{
    QWidget owner;
    // One owner serves both passes; each pass builds its own panel and spies, so counts start at
    // zero each time.
    for (const bool ok : {true, false}) {
        FontPanel panel(families(5), QStringLiteral("Family 00"), 10, &owner);
        // Picking family and size only updates the sample; chosen carries the family and the point
        // size and fires only on OK, while both OK and Cancel hide the panel and emit closed once.
        QSignalSpy chosen(&panel, &FontPanel::chosen);
        QSignalSpy closed(&panel, &FontPanel::closed);
        panel.show();
        panel.familyButton(QStringLiteral("Family 04"))->click();
        panel.sizeButton(24)->click();
        QCOMPARE(panel.sample()->font().pointSizeF(), 24.0);
        QCOMPARE(chosen.size(), 0);
        (ok ? panel.okButton() : panel.cancelButton())->click();
        QVERIFY(!panel.isVisible());
        QCOMPARE(closed.size(), 1);
        QCOMPARE(chosen.size(), ok ? 1 : 0);
        if (ok)
            QCOMPARE(chosen.constFirst(), (QVariantList{QStringLiteral("Family 04"), 24.0}));
    }
}

QTEST_MAIN(TestFontPanel)
#include "tst_font_panel.moc"
