// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

/// What one action of the key window did to the document's text: the text it removed and the text it
/// inserted in its place, each by its length and its beginning (all of it when short).
struct DocumentChange
{
    QString removed;
    qsizetype removedLength = 0;
    /// False when the removed text was too far from the caret to be noted: only its length is known.
    bool removedKnown = true;
    QString inserted;
    qsizetype insertedLength = 0;
};

/// How an action's change is said.
enum class EchoKind {
    /// What came in and what went, in words: a key, the return key, the delete key, a suggestion.
    Typed,
    /// How many characters came in: a paste can be long, and a listener wants to know it arrived.
    Pasted,
    /// Nothing: the action only changed the font of text already there.
    Formatted,
};

/// The German words a screen reader says for what an action did to the document: the typed text, or its
/// beginning when long ("q", "Komma", "Großbuchstabe M", "Zeilenumbruch, Zeilenumbruch"); "… gelöscht"
/// with what was removed; "12 Zeichen eingefügt" for a paste; both joined when text replaced a selection
/// ("q, abc gelöscht"). Empty when there is nothing to say.
QString echoText(const DocumentChange &change, EchoKind kind);
