// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <random>

namespace Model {

struct State;

/// One thing a person does, with everything needed to do it again: what it is, which key, which text.
struct Action
{
    enum class Kind {
        ClickKey,  // number: key index
        Reassign,  // text: what the field holds when "Neu belegen" is clicked
        PickEntry, // number: the list entry picked before "Neu belegen" is clicked
        Shift,
        Return,
        DeleteKey, // "⌫", the delete key
        Kopieren,
        Einfuegen,
        OtherProgramCopies, // text (if hasText), rtf: what another program puts on the clipboard
        ChooseFont,         // text: family, size: points
        CancelFont,
        EditorKey, // number: Qt::Key, modifiers: Qt::KeyboardModifiers, in the editor
        Type,      // text: typed into the editor one character a key event
        CloseEditor,
        Vorschlaege, // "Vorschläge" switched on or off
        Suggestion,  // number: the slot of the strip clicked; text: the word it showed, read when it is done
        Pause,       // the person stops for a moment, and the program writes down what changed
        Restart,     // both windows closed, which ends the program, and the program started again
    };

    Kind kind = Kind::Shift;
    int number = 0;
    int modifiers = 0;
    QString text;
    bool hasText = true;
    QByteArray rtf;
    double size = 0;
    /// What kind of generated text this is ("1 KB", "NUL", an RTF sample's name), for the replay.
    QString what;

    /// A line a person can follow, long texts shortened.
    QString describe() const;
};

/// A short name of a kind of action, for the test's figures.
QString kindName(Action::Kind kind);

/// Picks the next action at random, with weights, from what a person can do in `state`.
Action randomAction(std::mt19937_64 &random, const State &state);

/// Shows any text readably: control characters, surrogates and other invisible characters as \u{…},
/// long texts as their start and length.
QString readable(const QString &text, qsizetype maxShown = 60);

} // namespace Model
