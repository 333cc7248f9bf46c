#pragma once

class QByteArray;

/// macOS only: Qt 6.4 cannot write the pasteboard type public.rtf by itself, so the RTF is added to
/// the general pasteboard next to what Qt put there.
void addRtfToGeneralPasteboard(const QByteArray &rtf);
