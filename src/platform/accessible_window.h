// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QString;
class QWidget;

/// Makes a top-level widget a window to screen readers, with a description of what it is for. Qt shows a
/// plain QWidget as a generic container (AT-SPI "filler"); this one becomes a window (AT-SPI "frame", a
/// window to UI Automation and macOS as well), named by its title. Call it before anything asks the
/// widget for its accessible interface: Qt keeps the first one made.
void describeWindow(QWidget *window, const QString &description);
