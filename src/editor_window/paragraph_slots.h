// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Who keeps what in the editor's paragraphs. QTextBlock offers three slots of its own to whoever uses the
// document; each of ours has one owner, and nobody else reads or writes it:
//
// - QTextBlock::lineCount / setLineCount: the document layout (LazyDocumentLayout). It holds 1 + the
//   correction of the paragraph's estimated height, so the document's block tree adds up the corrections.
// - QTextBlock::userState / setUserState: the document layout, the width of the paragraph's widest line
//   (-1 until laid out).
// - QTextBlock::userData / setUserData: a ParagraphUserData (paragraph_user_data.h), which holds a
//   ParagraphRecord that a watcher of the document keeps with a paragraph, through DocumentWatch and nothing
//   else (today the word completion's count of the paragraph's words), and the paragraph's RTF as the kept
//   document last wrote it (KeptDocument).

/// What a watcher of the document keeps with one paragraph (DocumentWatch::setParagraphRecord). It lives
/// as long as its paragraph: when the paragraph is deleted, or joined to the one before, the record is
/// deleted with it, so its destructor is where a watcher gives back what the record stands for.
class ParagraphRecord
{
public:
    virtual ~ParagraphRecord() = default;

protected:
    ParagraphRecord() = default;
    ParagraphRecord(const ParagraphRecord &) = default;
    ParagraphRecord &operator=(const ParagraphRecord &) = default;
};
