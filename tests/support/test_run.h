// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QStandardPaths>
#include <QString>
#include <QTest>

/// Whether a test may skip. ./test installs every program the tests use and starts the virtual display
/// they need, and says so by setting TASTENBRETT_NO_SKIPS: there a missing program or display is a fault
/// of the run and fails the test, so that nothing stops being checked unnoticed. Anywhere else (plain
/// ctest on a developer's machine) such a test skips and says what it misses.
namespace TestRun {

inline bool noSkips()
{
    return qEnvironmentVariableIsSet("TASTENBRETT_NO_SKIPS");
}

/// Why a test cannot run without the program `name`, or an empty string when it is installed.
inline QString missingProgram(const QString &name, const QString &debianPackage)
{
    if (!QStandardPaths::findExecutable(name).isEmpty())
        return {};
    return QStringLiteral("%1 is not installed; install the Debian package %2 (./test installs it)")
        .arg(name, debianPackage);
}

} // namespace TestRun

/// Skips the test function with `reason`, or fails it under ./test.
#define TASTENBRETT_SKIP_OR_FAIL(reason)                                                                               \
    do {                                                                                                               \
        const QString skipOrFailReason = (reason);                                                                     \
        if (TestRun::noSkips())                                                                                        \
            QFAIL(qPrintable(skipOrFailReason));                                                                       \
        QSKIP(qPrintable(skipOrFailReason));                                                                           \
    } while (false)

/// Skips the test function (or fails it under ./test) unless the program `name` is installed.
#define TASTENBRETT_REQUIRE_PROGRAM(name, debianPackage)                                                               \
    do {                                                                                                               \
        const QString missing = TestRun::missingProgram(QStringLiteral(name), QStringLiteral(debianPackage));          \
        if (!missing.isEmpty())                                                                                        \
            TASTENBRETT_SKIP_OR_FAIL(missing);                                                                         \
    } while (false)
