// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

/// The model test's reference: everything a person can observe of the program, and simple rules of its
/// own for how each action changes it. It shares no code or table with the program: labels, the code
/// page, case pairs and the texts of RTF labels are written out here from published references.
namespace Model {

constexpr int KeyCount = 51;

struct State
{
    QStringList labels;
    QString pendingCaption;
    int shiftState = 0;
    QString keyFontFamily;
    double keyFontSize = 0;
    /// The document's plain text, paragraphs separated by '\n'.
    QString text;
    int anchor = 0;
    int position = 0;
    bool editorShown = true;
    /// The clipboard's plain text; empty when it holds none.
    QString clipboardText;
    /// Whether "Vorschläge" is on.
    bool suggestionsOn = false;
    /// Where the caret stood after a suggestion wrote its word and space, while nothing else has happened
    /// since; else -1. A punctuation key clicked there goes before that space.
    int suggestionSpaceEnd = -1;

    int selectionStart() const { return qMin(anchor, position); }
    int selectionEnd() const { return qMax(anchor, position); }
    QString selectedText() const { return text.mid(selectionStart(), selectionEnd() - selectionStart()); }
};

/// The program as it starts; the keys' font is the toolkit's default, which the model cannot know.
State initialState(const QString &keyFontFamily, double keyFontSize);

/// What picking entry `code` of the character list puts into the field.
QString listEntry(int code);

/// Shift's case mapping of a label; only characters the model's case table knows change.
QString toUpper(const QString &label);
QString toLower(const QString &label);
/// Whether a label is an RTF document, which keys read as rich text and Shift leaves alone.
bool isRtfDocument(const QString &label);

/// An RTF label from the test's pool, with the text a person sees once it is typed.
struct RtfSample
{
    const char *name;
    QString rtf;
    QString text;
};
const QList<RtfSample> &rtfSamples();

/// The text a key with this label types, or nothing when the label is an RTF document outside the pool.
std::optional<QString> typedText(const QString &label);
/// Plain text as it lands in the document: NUL is left out, CR LF, CR and U+2029 each break a paragraph.
QString documentText(const QString &plain);
/// The plain text that copying the given document text puts on the clipboard.
QString copiedText(const QString &documentText);

/// Where Left and Right put the caret: one step a character, a surrogate pair being one character.
int previousPosition(const QString &text, int position);
int nextPosition(const QString &text, int position);

/// Replaces the selection by `inserted` (already document text); the caret ends behind it.
void replaceSelection(State &state, const QString &inserted);

/// The word being written: the letters directly before the selection's start, back to the last character
/// that is not a letter (whole code points: a letter outside the BMP is a letter too).
QString wordBeingWritten(const State &state);
/// Whether a suggested word may stand for the word being written: letters only, beginning with the letters
/// typed compared without case (umlauts and ß as they are), every capital typed kept; else what is wrong.
std::optional<QString> suggestionProblem(const QString &word, const QString &typed);
/// A suggestion's click: the word being written and the selection become the word and one space.
void writeSuggestion(State &state, const QString &word);
/// Whether a key with this label, clicked right after a suggestion, puts its mark before the suggestion's
/// space: a label of exactly one of , . ! ? : ; while the caret stands behind that space.
bool movesSuggestionSpace(const State &state, const QString &label);

} // namespace Model
