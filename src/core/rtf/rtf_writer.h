// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QTextDocument>

namespace Rtf {

/// The document's text between two positions (either order; clamped to the document) as an RTF document
/// in 7-bit ASCII. An empty range gives a valid empty document.
QByteArray writeDocument(const QTextDocument &document, int from, int to);

} // namespace Rtf
