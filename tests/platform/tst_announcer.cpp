// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/announcer.h"

#include <QAccessible>
#include <QPushButton>
#include <QTest>

namespace {

// Walks the window's accessibility tree breadth first, taking from the front of the pending list
// and appending children. It returns every interface with the role, in the order found.
QList<QAccessibleInterface *> withRole(QWidget *window, QAccessible::Role role)
{
    QList<QAccessibleInterface *> found;
    QList<QAccessibleInterface *> pending{QAccessible::queryAccessibleInterface(window)};
    while (!pending.isEmpty()) {
        QAccessibleInterface *interface = pending.takeFirst();
        if (interface->role() == role)
            found << interface;
        for (int index = 0; index < interface->childCount(); ++index)
            pending << interface->child(index);
    }
    return found;
}

} // namespace

class TestAnnouncer : public QObject
{
    Q_OBJECT

private slots:
    void lastAnnouncementIsTheWindowsStatusLine();
    void eachWindowHasItsOwn();
};

// An announcement with an empty text creates no status line. Two non-empty ones share one status
// line whose single notification holds only the later text, "Komma". The line and its notice can't
// take focus.
void TestAnnouncer::lastAnnouncementIsTheWindowsStatusLine()
{
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("q"), &window);
    window.show();
    const std::unique_ptr<Announcer> announcer = systemAnnouncer();
    QVERIFY(withRole(&window, QAccessible::Notification).isEmpty());
    // Nothing to say makes no status line.
    announcer->announce(button, QString());
    QVERIFY(withRole(&window, QAccessible::StatusBar).isEmpty());

    announcer->announce(button, QStringLiteral("q"));
    announcer->announce(button, QStringLiteral("Komma"));
    const QList<QAccessibleInterface *> lines = withRole(&window, QAccessible::StatusBar);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0]->childCount(), 1);
    QAccessibleInterface *notice = lines[0]->child(0);
    QCOMPARE(notice->role(), QAccessible::Notification);
    QCOMPARE(notice->text(QAccessible::Name), QStringLiteral("Komma"));
    QVERIFY(!notice->state().invisible);
    // The focus stays where it was.
    QVERIFY(!notice->state().focusable && !lines[0]->state().focusable);
}

// Announcing on two windows puts a notification in each. Each window's first notification holds
// its own text, not the other's.
void TestAnnouncer::eachWindowHasItsOwn()
{
    QWidget first;
    QWidget second;
    const std::unique_ptr<Announcer> announcer = systemAnnouncer();
    announcer->announce(&first, QStringLiteral("eins"));
    announcer->announce(&second, QStringLiteral("zwei"));
    QCOMPARE(withRole(&first, QAccessible::Notification).value(0)->text(QAccessible::Name), QStringLiteral("eins"));
    QCOMPARE(withRole(&second, QAccessible::Notification).value(0)->text(QAccessible::Name), QStringLiteral("zwei"));
}

QTEST_MAIN(TestAnnouncer)
#include "tst_announcer.moc"
