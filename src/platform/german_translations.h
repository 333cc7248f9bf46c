// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QCoreApplication;

/// Installs Qt's own German translations, so standard dialogs and context menus speak German like the
/// rest of the program, whatever the system's language. Returns false when they are not installed.
bool installGermanTranslations(QCoreApplication &application);
