// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "support/test_run.h"

#include <QGuiApplication>
#include <QString>
#include <QTest>

/// Tests that run the program as a Wayland client use the headless compositor that ./test starts beside
/// its virtual X display and names in TASTENBRETT_TEST_WAYLAND_DISPLAY (scripts/with-test-display.sh);
/// that compositor has no seat, as on a machine without input devices. Anywhere else they skip with a
/// message, and under ./test a missing compositor fails.
namespace TestWaylandDisplay {

inline QString &skipReason()
{
    static QString reason;
    return reason;
}

/// Picks the platform before QApplication exists: Wayland on the test run's compositor, offscreen when
/// there is none (or it cannot be reached, which Qt then falls back from).
inline void choosePlatform()
{
    const QByteArray display = qgetenv("TASTENBRETT_TEST_WAYLAND_DISPLAY");
    if (display.isEmpty()) {
        skipReason() = QStringLiteral("no test compositor (TASTENBRETT_TEST_WAYLAND_DISPLAY is unset); "
                                      "./test starts a headless weston for this test");
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return;
    }
    qputenv("WAYLAND_DISPLAY", display);
    qputenv("QT_QPA_PLATFORM", "wayland;offscreen");
}

/// After QApplication exists: the reason to skip, if the compositor could not be reached after all.
inline QString finalSkipReason()
{
    if (skipReason().isEmpty() && QGuiApplication::platformName() != u"wayland")
        return QStringLiteral("the compositor %1 cannot be reached")
            .arg(qEnvironmentVariable("TASTENBRETT_TEST_WAYLAND_DISPLAY"));
    return skipReason();
}

} // namespace TestWaylandDisplay

#define TASTENBRETT_SKIP_UNLESS_TEST_WAYLAND_DISPLAY()                                                                 \
    do {                                                                                                               \
        const QString reason = TestWaylandDisplay::finalSkipReason();                                                  \
        if (!reason.isEmpty())                                                                                         \
            TASTENBRETT_SKIP_OR_FAIL(reason);                                                                          \
    } while (false)

/// QTEST_MAIN for a test that runs as a Wayland client.
#define TASTENBRETT_WAYLAND_TEST_MAIN(TestObject)                                                                      \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        TestWaylandDisplay::choosePlatform();                                                                          \
        QApplication application(argc, argv);                                                                          \
        TestObject test;                                                                                               \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
