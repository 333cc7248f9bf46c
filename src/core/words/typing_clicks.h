// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringView>

/// Clicks to type text key by key on the key window: one a character, and one on the Shift lock before
/// each letter that needs the lock in the other state (a capital costs Shift on and, before the next small
/// letter, Shift off; ß types either way). Characters that no key has cost more; this counts them as one click, so a saving
/// counted with it is never more than the real one.
int typingClicks(QStringView text, bool shiftLock);
