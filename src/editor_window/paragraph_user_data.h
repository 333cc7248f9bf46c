// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "editor_window/paragraph_slots.h"

#include <QByteArray>
#include <QTextBlock>
#include <QTextBlockUserData>

#include <memory>

/// What the editor keeps in a paragraph's userData slot, deleted with its paragraph: the record a watcher
/// keeps with it (through DocumentWatch), and the paragraph's RTF as the kept document last wrote it (by
/// KeptDocument). Nothing else sets the slot, so every userData of the document is one of these.
class ParagraphUserData : public QTextBlockUserData
{
public:
    std::unique_ptr<ParagraphRecord> record;
    QByteArray keptRtf;
    /// The writer that wrote keptRtf, whose tables its numbers refer to; 0 while there is none.
    quint64 keptRtfWriter = 0;

    static ParagraphUserData *of(const QTextBlock &block) { return static_cast<ParagraphUserData *>(block.userData()); }
    static ParagraphUserData &ensure(QTextBlock block)
    {
        if (ParagraphUserData *data = of(block))
            return *data;
        auto *data = new ParagraphUserData;
        block.setUserData(data);
        return *data;
    }
};
