// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "support/test_run.h"

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QTest>

/// Tests that need a real X server (the shared clipboard, other programs) run only on the virtual display
/// that ./test starts for them and names in TASTENBRETT_TEST_DISPLAY. Anywhere else they skip with a
/// message: on a person's desktop they would take over its clipboard, and without any X server Qt's xcb
/// platform would abort the test before it could skip.
namespace TestDisplay {

/// Why this process may not use X11, or an empty string when DISPLAY is the test run's own display.
inline QString unavailableReason()
{
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return QStringLiteral("no X display (DISPLAY is unset); ./test starts a virtual one for this test");
    if (display != qgetenv("TASTENBRETT_TEST_DISPLAY"))
        return QStringLiteral("DISPLAY %1 was not started by this test run; run ./test, whose virtual X display "
                              "keeps this test away from your desktop's clipboard")
            .arg(QString::fromLocal8Bit(display));
    return {};
}

inline QString &skipReason()
{
    static QString reason;
    return reason;
}

/// Picks the platform before QApplication exists: xcb on the test run's own display, falling back to
/// offscreen when its server cannot be reached, and offscreen everywhere else.
inline void choosePlatform()
{
    skipReason() = unavailableReason();
    qputenv("QT_QPA_PLATFORM", skipReason().isEmpty() ? "xcb;offscreen" : "offscreen");
}

/// After QApplication exists: the reason to skip, if the X server could not be reached after all.
inline QString finalSkipReason()
{
    if (skipReason().isEmpty() && QGuiApplication::platformName() != u"xcb")
        return QStringLiteral("the X server on DISPLAY %1 cannot be reached").arg(qEnvironmentVariable("DISPLAY"));
    return skipReason();
}

} // namespace TestDisplay

/// Skips the whole test case unless it runs on the test run's own X display; under ./test a missing
/// display fails instead of skipping unnoticed.
#define TASTENBRETT_SKIP_UNLESS_TEST_DISPLAY()                                                                         \
    do {                                                                                                               \
        const QString reason = TestDisplay::finalSkipReason();                                                         \
        if (!reason.isEmpty())                                                                                         \
            TASTENBRETT_SKIP_OR_FAIL(reason);                                                                          \
    } while (false)

/// QTEST_MAIN for a test that needs X11.
#define TASTENBRETT_X11_TEST_MAIN(TestObject)                                                                          \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        TestDisplay::choosePlatform();                                                                                 \
        QApplication application(argc, argv);                                                                          \
        TestObject test;                                                                                               \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
