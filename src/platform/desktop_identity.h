// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// Tells the desktop which program this is: the name of its menu entry (so a Wayland compositor or a
/// dock matches the windows to the entry and its icon) and the icon every window shows. The icon comes
/// from the program's resources, so it shows from a build folder too. Call it once the application object
/// exists and before the first window shows.
void installDesktopIdentity();
