// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/system_code_page.h"

#include "core/code_page.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
// GetACP: the ANSI code page set in the system's region settings.
#include <windows.h>
#endif

int systemCodePage()
{
#ifdef Q_OS_WIN
    return singleByteCodePage(static_cast<int>(GetACP()));
#else
    return CodePage::Windows1252;
#endif
}

int singleByteCodePage(int ansiCodePage)
{
    const CodePage codePage(ansiCodePage);
    return codePage.isValid() && codePage.isSingleByte() ? ansiCodePage : CodePage::Windows1252;
}
