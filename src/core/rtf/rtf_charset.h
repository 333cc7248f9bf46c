// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace Rtf {

/// The Windows code page that a font's \fcharsetN stands for; documentCodePage for the ANSI and default
/// charsets and for charsets this table does not know.
int codePageForCharset(int charset, int documentCodePage);

} // namespace Rtf
