// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QByteArray;

/// macOS only: Qt 6.4 cannot write the pasteboard type public.rtf by itself, so the RTF is added to
/// the general pasteboard next to what Qt put there.
void addRtfToGeneralPasteboard(const QByteArray &rtf);
