// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop_identity.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QTest>

namespace {

QString dataFile(const QString &name)
{
    return QStringLiteral(TASTENBRETT_SOURCE_DIR "/data/") + name;
}

} // namespace

/// The program names the menu entry that is installed for it and shows the icon installed beside it.
class TestDesktopIdentity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void namesTheInstalledMenuEntry();
    void windowIconIsTheInstalledIcon_data();
    void windowIconIsTheInstalledIcon();
};

void TestDesktopIdentity::initTestCase()
{
    installDesktopIdentity();
}

void TestDesktopIdentity::namesTheInstalledMenuEntry()
{
    const QString id = QGuiApplication::desktopFileName();
    QFile entry(dataFile(id + QStringLiteral(".desktop")));
    QVERIFY2(entry.open(QIODevice::ReadOnly), qPrintable(entry.fileName()));
    const QByteArrayList lines = entry.readAll().split('\n');
    QVERIFY(lines.contains("Icon=" + id.toUtf8()));
    QVERIFY(QFile::exists(dataFile(id + QStringLiteral(".svg"))));
}

void TestDesktopIdentity::windowIconIsTheInstalledIcon_data()
{
    QTest::addColumn<int>("size");

    QTest::newRow("menu 16") << 16;
    QTest::newRow("task bar 48") << 48;
    QTest::newRow("largest 128") << 128;
}

void TestDesktopIdentity::windowIconIsTheInstalledIcon()
{
    QFETCH(int, size);
    const QIcon icon = QGuiApplication::windowIcon();
    // Images of their own in each size: the window manager gets them without an SVG renderer.
    QVERIFY2(icon.availableSizes().contains(QSize(size, size)), "the window icon lacks an image of this size");
    const QImage shown = icon.pixmap(size).toImage();
    QVERIFY2(!shown.isNull(), "the window icon cannot be drawn: is it in the resources?");
    QCOMPARE(shown.size(), QSize(size, size));
    // The key cap fills the middle and leaves the corners clear.
    QCOMPARE(shown.pixelColor(size / 2, size / 4).alpha(), 255);
    QCOMPARE(shown.pixelColor(0, 0).alpha(), 0);
    // The same picture as the installed SVG (the test reads it with Qt's SVG plugin).
    const QImage installed = QIcon(dataFile(QGuiApplication::desktopFileName() + QStringLiteral(".svg")))
                                 .pixmap(size)
                                 .toImage()
                                 .convertToFormat(shown.format());
    QVERIFY2(!installed.isNull(), "Qt's SVG plugins (libqt6svg6) are needed to compare with the installed icon");
    QCOMPARE(shown, installed);
}

QTEST_MAIN(TestDesktopIdentity)
#include "tst_desktop_identity.moc"
