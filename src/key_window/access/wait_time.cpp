// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/access/wait_time.h"

namespace {

// Seconds with a decimal comma, as many places as the step needs: "0,5", "1,0", "2,75".
QString seconds(int ms)
{
    const int hundredths = ms / 10;
    QString text = QStringLiteral("%1,%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
    if (text.endsWith(u'0'))
        text.chop(1);
    return text;
}

} // namespace

QString WaitTime::shown() const
{
    return seconds(m_ms) + QStringLiteral(" s");
}

QString WaitTime::spoken() const
{
    return seconds(m_ms) + QStringLiteral(" Sekunden");
}
