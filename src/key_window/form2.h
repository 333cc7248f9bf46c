// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include <QList>

#include <array>
#include <functional>

struct KeyWindowSettings;
class AccessInput;
class CaretStrip;
class CharacterGrid;
class Clipboard;
class CodePage;
class DocumentEcho;
class DeleteKey;
class EditorWindowHost;
class FontChooser;
class KeyButton;
class KeyboardScale;
class QButtonGroup;
class QComboBox;
class QPushButton;
class PushButton;
class SuggestionStrip;
class WordCompletion;

/// The key window. Its keys type their label at the editor's caret; "Neu belegen" gives the next key
/// clicked the text of the character list's field instead. The function buttons act on all keys, the
/// editor's document and the clipboard. Every control's action runs through one click path (act): it
/// brings a closed editor back, ends the rule for punctuation after a suggestion, and starts the
/// DocumentEcho, which tells a screen reader what the action did to the document while the focus stays in
/// this window. Handlers reach the document through the editor host.
class Form2 : public QWidget
{
    Q_OBJECT

public:
    Form2(EditorWindowHost &editor, Clipboard &clipboard, FontChooser &fontChooser, QWidget *parent = nullptr);

    KeyButton *key(int index) const;
    QButtonGroup *keys() const { return Command1; }
    QPushButton *shiftButton() const { return Command2; }
    QPushButton *returnButton() const { return Command3; }
    QPushButton *reassignButton() const;
    QPushButton *fontButton() const { return Command5; }
    QPushButton *pasteButton() const { return Command6; }
    QPushButton *copyButton() const { return Command7; }
    QComboBox *characterList() const { return Text1; }
    QPushButton *suggestionsButton() const { return m_suggestionsButton; }
    SuggestionStrip *suggestionStrip() const { return m_suggestionStrip; }
    /// The caret's moves, shown while dwell or scanning is on.
    CaretStrip *caretStrip() const { return m_caretStrip; }
    /// The list's entries as buttons, once dwell or scanning opened them.
    CharacterGrid *characterGrid() const { return m_characterGrid; }
    WordCompletion *wordCompletion() const { return m_wordCompletion; }
    DeleteKey *deleteKey() const { return m_deleteKey; }
    /// What an action does to the document, said to a screen reader.
    DocumentEcho *echo() const { return m_echo; }
    /// How the controls grow with the window.
    KeyboardScale &scale() const { return *m_scale; }
    /// Dwell ("Verweilen") and scanning ("Abtasten"), with their controls.
    AccessInput &access() const { return *m_access; }

    /// Every control in the order Tab walks them: the rows from the top, each left to right, the return
    /// key after row 1 and Shift after row 3, then the function row and the controls added beside it.
    QList<QWidget *> focusOrder() const;
    /// The groups that scanning lights one after another, each with its controls from left to right.
    QList<QList<QWidget *>> scanGroups() const;

    /// What the person set up here: labels, Shift lock, font, the additions and the wait time.
    KeyWindowSettings settings() const;
    /// Sets the window up as the settings say, without acting on the document: the labels as they are
    /// (mapped to the Shift lock's case already), the font on the keys alone. Labels beyond the keys,
    /// and what the window cannot show, are left out.
    void applySettings(const KeyWindowSettings &settings);

    QString pendingCaption() const { return PendingCaption; }
    qint16 shiftState() const { return ShiftState; }

signals:
    /// An action of the click path has run: what the person set up here may have changed.
    void acted();

private:
    KeyButton *createKey(int index, CodePage &codePage);
    PushButton *createFunctionButton(const char *name, const QString &text, const QRect &geometry,
                                     void (Form2::*clicked)());
    void createCharacterList();
    void describeControls();
    void describeReassignButton();
    void applyFocusOrder();

    /// The one click path: what every action of the window does first, then the action.
    void act(const std::function<void()> &action);

    void keyClicked(int index);
    void reassignClicked();
    void shiftToggled();
    void returnClicked();
    void fontClicked();
    /// The chosen font for every key, the list's field and the whole document.
    void applyFont(const QString &name, float size);
    /// The font for every key and the list's field.
    void applyKeyFont(const QString &name, float size);
    void openCharacterGrid();
    void pasteClicked();
    void copyClicked();
    void suggestionsToggled(bool on);
    /// The strips below the function row, as many as are on, and the window's height with them.
    void layOutStrips();

    EditorWindowHost &m_editor;
    Clipboard &m_clipboard;
    FontChooser &CommonDialog1;
    KeyboardScale *m_scale = nullptr;
    DocumentEcho *const m_echo;

    // The form's design; focusOrder() gives the order Tab walks them in.
    QButtonGroup *const Command1;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    // "Neu belegen": checked while PendingCaption waits for a key.
    PushButton *Command4 = nullptr;
    QPushButton *Command5 = nullptr;
    QPushButton *Command6 = nullptr;
    QPushButton *Command7 = nullptr;
    QComboBox *Text1 = nullptr;
    // Word completion, off at start: the button right of "Kopieren", the strip below the function row.
    QPushButton *m_suggestionsButton = nullptr;
    SuggestionStrip *m_suggestionStrip = nullptr;
    CaretStrip *m_caretStrip = nullptr;
    // Made when dwell or scanning first opens it.
    CharacterGrid *m_characterGrid = nullptr;
    WordCompletion *m_wordCompletion = nullptr;
    DeleteKey *m_deleteKey = nullptr;
    AccessInput *m_access = nullptr;

    // The font chosen with "Schriftart", until then none.
    QString m_chosenFontFamily;
    float m_chosenFontSize = 0;

    QString PendingCaption;
    qint16 ShiftState = 0;
    /// While an action runs: where the caret stood behind a suggestion's space when it began, else -1.
    int m_suggestionSpaceEnd = -1;
};
