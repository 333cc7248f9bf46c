// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/form2.h"

#include "assist/completion/word_completion.h"
#include "assist/echo/document_echo.h"
#include "assist/echo/spoken_text.h"
#include "core/code_page.h"
#include "core/kept_settings.h"
#include "core/twips.h"
#include "editor_window/editor_window_host.h"
#include "editor_window/form1.h"
#include "editor_window/rich_text_surface.h"
#include "key_window/access/access_input.h"
#include "key_window/access/wait_time.h"
#include "key_window/caret_strip.h"
#include "key_window/character_grid.h"
#include "key_window/character_list_model.h"
#include "key_window/delete_key.h"
#include "key_window/font_panel.h"
#include "key_window/key_button.h"
#include "key_window/key_label.h"
#include "key_window/key_table.h"
#include "key_window/keyboard_scale.h"
#include "key_window/push_button.h"
#include "key_window/return_key_face.h"
#include "key_window/suggestion_strip.h"
#include "platform/accessible_window.h"
#include "platform/busy_cursor.h"
#include "platform/clipboard.h"
#include "platform/font_chooser.h"
#include "platform/system_code_page.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <limits>

Form2::Form2(EditorWindowHost &editor, Clipboard &clipboard, FontChooser &fontChooser, QWidget *parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_clipboard(clipboard)
    , CommonDialog1(fontChooser)
    , m_echo(new DocumentEcho(editor.watch(), this))
    , Command1(new QButtonGroup(this))
{
    describeWindow(this,
                   QStringLiteral("Bildschirmtastatur, jede Taste schreibt ihre Beschriftung in das Textfenster"));
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Tastatur"));
    setGeometry(twipsRect(1425, 5070, 8835, 3555));
    // Every control is placed at its designed rectangle through the scale, which grows them with the window.
    m_scale = new KeyboardScale(*this);

    // Made in the order of the form's design; Tab walks them in focusOrder() instead, which reads the
    // window as a person does.
    CodePage codePage(systemCodePage());
    for (int index = 0; index <= 34; ++index)
        createKey(index, codePage);
    Command2 = createFunctionButton("Command2", QStringLiteral("Shift"), twipsRect(6720, 1560, 1215, 495), nullptr);
    // A lock key whose checked state is ShiftState. Whatever toggles it, a click, a key press or a screen
    // reader's toggle action, switches the case.
    Command2->setCheckable(true);
    connect(Command2, &QPushButton::toggled, this, [this] { act([this] { shiftToggled(); }); });
    Command3 = createFunctionButton("Command3", QString(), twipsRect(7440, 120, 495, 1215), &Form2::returnClicked);
    Command4 =
        createFunctionButton("Command4", QStringLiteral("Neu belegen"), twipsRect(600, 3120, 1215, 375), nullptr);
    // Down while a label waits for its key. A click toggles it before it acts, and a screen reader's
    // toggle action only toggles it: each takes the field's text, and the button is then set to what is
    // pending.
    Command4->setCheckable(true);
    connect(Command4, &QPushButton::toggled, this, [this] { act([this] { reassignClicked(); }); });
    Command5 = createFunctionButton("Command5", QStringLiteral("Schriftart"), twipsRect(1920, 3120, 1215, 375),
                                    &Form2::fontClicked);
    Command6 = createFunctionButton("Command6", QStringLiteral("Einfügen"), twipsRect(3240, 3120, 1215, 375),
                                    &Form2::pasteClicked);
    Command7 = createFunctionButton("Command7", QStringLiteral("Kopieren"), twipsRect(4560, 3120, 1095, 375),
                                    &Form2::copyClicked);
    createCharacterList();
    for (int index = 45; index >= 35; --index)
        createKey(index, codePage);
    for (int index = 50; index >= 46; --index)
        createKey(index, codePage);
    connect(Command1, &QButtonGroup::idClicked, this, [this](int index) { act([this, index] { keyClicked(index); }); });
    // Word completion, right of "Kopieren"; its strip below the function row while it is on.
    PushButton *suggestionsButton = createFunctionButton("suggestionsButton", QStringLiteral("Vorschläge"),
                                                         twipsRect(5760, 3120, 915, 375), nullptr);
    suggestionsButton->shrinkFontToFitText();
    m_suggestionsButton = suggestionsButton;
    m_suggestionsButton->setCheckable(true);
    connect(m_suggestionsButton, &QPushButton::toggled, this,
            [this](bool on) { act([this, on] { suggestionsToggled(on); }); });
    m_suggestionStrip = new SuggestionStrip(this);
    m_wordCompletion = new WordCompletion(m_editor.RichTextBox1(), m_editor.watch(), this);
    connect(m_wordCompletion, &WordCompletion::suggestionsChanged, m_suggestionStrip, &SuggestionStrip::setWords);
    connect(m_suggestionStrip, &SuggestionStrip::chosen, this,
            [this](int slot) { act([this, slot] { m_wordCompletion->choose(slot); }); });

    const ReturnKeyFace face = returnKeyFace();
    Command3->setFont(face.font);
    Command3->setText(face.text);
    Command3->setToolTip(QStringLiteral("Zeilenumbruch"));
    describeControls();

    // Beside the described controls, in the window's free space.
    m_deleteKey = new DeleteKey(this);
    connect(m_deleteKey, &QPushButton::clicked, this,
            [this] { act([this] { m_editor.RichTextBox1().deleteBackward(); }); });
    m_access = new AccessInput(*this, [this] { return scanGroups(); });
    // Their own handlers switch the modes and the wait time; the click path does the rest.
    for (QWidget *button : m_access->buttons())
        connect(static_cast<QPushButton *>(button), &QPushButton::clicked, this, [this] { act([] {}); });
    // Below the function row while dwell or scanning is on: the editor's text within reach.
    m_caretStrip = new CaretStrip(this);
    connect(m_caretStrip, &CaretStrip::moveChosen, this,
            [this](CaretMove move) { act([this, move] { m_editor.RichTextBox1().moveCaret(move); }); });
    connect(m_access, &AccessInput::activeChanged, this, &Form2::layOutStrips);
    // The switch works in the editor too: at start it has the focus.
    m_access->addSwitchWindow(&m_editor.form1());
    // The list's entries, for those who cannot open a drop-down list, as a grid of buttons.
    m_access->addChoosable(Text1, [this] { act([this] { openCharacterGrid(); }); });
    applyFocusOrder();
}

QList<QWidget *> Form2::focusOrder() const
{
    QList<QWidget *> order;
    for (int index = 0; index <= 11; ++index)
        order << key(index);
    order << Command3;
    for (int index = 12; index <= 34; ++index)
        order << key(index);
    order << Command2;
    for (int index = 35; index <= 50; ++index)
        order << key(index);
    order << Text1 << Command4 << Command5 << Command6 << Command7;
    order << m_deleteKey << m_suggestionsButton << m_access->buttons();
    // The strips last, while they are there.
    for (int slot = 0; slot < SuggestionStrip::SlotCount; ++slot) {
        if (QWidget *button = m_suggestionStrip->button(slot))
            order << button;
    }
    if (m_caretStrip)
        order << m_caretStrip->buttons();
    return order;
}

void Form2::applyFocusOrder()
{
    const QList<QWidget *> order = focusOrder();
    for (qsizetype place = 1; place < order.size(); ++place)
        QWidget::setTabOrder(order[place - 1], order[place]);
}

QList<QList<QWidget *>> Form2::scanGroups() const
{
    // The four rows of keys, the return key and "⌫" ending row 1 and Shift row 3, then the function row;
    // while it is shown, the suggestion strip's buttons that hold a word.
    QList<QList<QWidget *>> groups(5);
    for (int index = 0; index < KeyTable::KeyCount; ++index)
        groups[KeyTable::place(index).row - 1] << key(index);
    groups[0] << Command3 << m_deleteKey;
    groups[2] << Command2;
    groups[4] << Text1 << Command4 << Command5 << Command6 << Command7 << m_suggestionsButton << m_access->dwellButton()
              << m_access->scanButton() << m_access->shorterButton() << m_access->longerButton();
    QList<QWidget *> strip;
    for (int slot = 0; slot < SuggestionStrip::SlotCount; ++slot) {
        QWidget *button = m_suggestionStrip->button(slot);
        if (button && button->isEnabled())
            strip << button;
    }
    if (!strip.isEmpty())
        groups << strip;
    if (m_caretStrip && m_caretStrip->isShown())
        groups << m_caretStrip->buttons();
    return groups;
}

void Form2::describeControls()
{
    // What a screen reader says. The keys name themselves after their labels; the arrow on the return
    // key would be read as a glyph, and Shift tells its ShiftState as the checked state of a lock key.
    Command2->setAccessibleDescription(QStringLiteral("Schaltet alle Tasten zwischen Groß- und Kleinbuchstaben um"));
    Command3->setAccessibleName(QStringLiteral("Zeilenumbruch"));
    Command3->setAccessibleDescription(QStringLiteral("Schreibt zwei Zeilenumbrüche an der Schreibmarke im Text"));
    describeReassignButton();
    Command5->setAccessibleDescription(QStringLiteral("Wählt eine Schriftart für alle Tasten und den ganzen Text"));
    Command6->setAccessibleDescription(
        QStringLiteral("Fügt den Text aus der Zwischenablage an der Schreibmarke im Text ein"));
    Command7->setAccessibleDescription(QStringLiteral("Kopiert die Auswahl im Text in die Zwischenablage"));
    Text1->setAccessibleName(QStringLiteral("Zeichen"));
    Text1->setAccessibleDescription(QStringLiteral("Ein Zeichen wählen oder einen Text eingeben, Neu belegen "
                                                   "oder die Eingabetaste merkt ihn für eine Taste vor"));
    Text1->lineEdit()->setAccessibleName(QStringLiteral("Zeichen"));
    Text1->view()->setAccessibleName(QStringLiteral("Zeichen"));
    m_suggestionsButton->setAccessibleDescription(
        QStringLiteral("Zeigt unter den Tasten Wörter, die das angefangene Wort vollenden"));
}

void Form2::describeReassignButton()
{
    const KeyLabel pending(PendingCaption);
    const QString spoken = spokenText(PendingCaption, pending.isRtf());
    Command4->setAccessibleDescription(
        PendingCaption.isEmpty()
            ? QStringLiteral("Nichts vorgemerkt. Merkt den Text aus dem Feld Zeichen für die nächste angeklickte "
                             "Taste vor")
            : QStringLiteral("Vorgemerkt ist %1. Die nächste angeklickte Taste erhält diese Beschriftung").arg(spoken));
    {
        // Only what is pending sets the state; the toggle it makes is no click.
        const QSignalBlocker blocker(Command4);
        Command4->setChecked(!PendingCaption.isEmpty());
    }
    // What the key will show: its first characters in the button's corner, more of it in the tool tip.
    constexpr qsizetype NoteCharacters = 3;
    constexpr qsizetype ToolTipCharacters = 40;
    const KeyButton::Face face = KeyButton::faceOf(pending);
    const auto beginning = [&face](qsizetype characters) {
        if (face.text.size() <= characters)
            return face.text;
        QString shown = face.text.left(characters - 1);
        if (shown.back().isHighSurrogate())
            shown.chop(1);
        return shown + QStringLiteral("…");
    };
    Command4->setNote(beginning(NoteCharacters), face.standIns);
    // Signs get their names beside them.
    QString toolTip = beginning(ToolTipCharacters);
    if (face.standIns)
        toolTip += QStringLiteral(" (%1)").arg(spoken);
    Command4->setToolTip(PendingCaption.isEmpty()
                             ? QString()
                             : QStringLiteral("<p style='white-space:pre'>Vorgemerkt für die nächste Taste: %1</p>")
                                   .arg(toolTip.toHtmlEscaped()));
}

QPushButton *Form2::reassignButton() const
{
    return Command4;
}

KeyButton *Form2::key(int index) const
{
    return static_cast<KeyButton *>(Command1->button(index));
}

KeyButton *Form2::createKey(int index, CodePage &codePage)
{
    auto *key = new KeyButton(this);
    key->setObjectName(QStringLiteral("Command1_%1").arg(index));
    m_scale->place(key, KeyTable::geometry(index));
    key->setLabel(KeyTable::initialLabel(index, codePage));
    const KeyTable::Place place = KeyTable::place(index);
    key->setDescription(QStringLiteral("Reihe %1, Taste %2; schreibt ihre Beschriftung an der Schreibmarke im Text")
                            .arg(place.row)
                            .arg(place.column));
    Command1->addButton(key, index);
    return key;
}

PushButton *Form2::createFunctionButton(const char *name, const QString &text, const QRect &geometry,
                                        void (Form2::*clicked)())
{
    auto *button = new PushButton(text, this);
    button->setObjectName(QLatin1String(name));
    m_scale->place(button, geometry);
    if (clicked)
        connect(button, &QPushButton::clicked, this, [this, clicked] { act([this, clicked] { (this->*clicked)(); }); });
    return button;
}

void Form2::act(const std::function<void()> &action)
{
    // A click that only relabels, or changes nothing in the text, also brings a closed editor back: every
    // click shows where typing goes.
    // A key window grown over the editor (maximised, or made as large by hand) brings it in front: the text
    // stays in sight. The editor is small and may cover some keys; the person moves it where it hides none.
    if (frameGeometry().intersects(m_editor.form1().frameGeometry()))
        m_editor.bringToFront();
    else
        m_editor.bringBack();
    m_echo->begin();
    m_suggestionSpaceEnd = m_wordCompletion->endSpaceRule();
    action();
    m_suggestionSpaceEnd = -1;
    emit acted();
}

void Form2::createCharacterList()
{
    Text1 = new QComboBox(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    m_scale->place(Text1, twipsRect(0, 3120, 615, 330));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    Text1->setFont(font);
    // The list is filled before the field exists: filling makes the first entry current, and the field
    // would lay out its stand-in ␀, looking through the fonts for one that has it, only to be emptied.
    Text1->setModel(new CharacterListModel(Text1));
    Text1->setCurrentIndex(-1);
    Text1->setEditable(true);
    // The field's text is taken exactly as it stands: typed text is neither completed to another
    // entry (of another case, say) nor added to the list, and a label may be longer than a line edit's
    // default limit.
    Text1->setInsertPolicy(QComboBox::NoInsert);
    Text1->setCompleter(nullptr);
    Text1->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    Text1->setMaxVisibleItems(16);
    Text1->view()->setMinimumWidth(twipsToPixels(1215));
    // Enter in the field does what "Neu belegen" does; it never reaches the document.
    connect(Text1->lineEdit(), &QLineEdit::returnPressed, this, [this] { act([this] { reassignClicked(); }); });
}

void Form2::keyClicked(int index)
{
    KeyButton *clicked = key(index);
    if (!PendingCaption.isEmpty()) {
        clicked->setLabel(PendingCaption);
        PendingCaption.clear();
        describeReassignButton();
        return;
    }
    // Right after a suggestion, a punctuation mark goes before the space the suggestion wrote.
    if (m_wordCompletion->typeBeforeSuggestionSpace(clicked->label(), m_suggestionSpaceEnd))
        return;
    clicked->keyLabel().typeInto(m_editor.RichTextBox1());
    // A word the person ended with this key is theirs: the strip remembers it.
    m_wordCompletion->keyTyped();
}

void Form2::reassignClicked()
{
    PendingCaption = Text1->currentText();
    describeReassignButton();
}

void Form2::shiftToggled()
{
    // A lock key: each toggle maps every key label to the other case; function buttons keep theirs.
    const bool toUpper = ShiftState == 0;
    qsizetype labelsSize = 0;
    for (int index = 0; index < KeyTable::KeyCount; ++index)
        labelsSize += key(index)->label().size();
    // Labels of megabytes take a while to map.
    constexpr qsizetype LargeLabels = 4'000'000;
    const BusyCursor busy(labelsSize > LargeLabels);
    for (int index = 0; index < KeyTable::KeyCount; ++index) {
        KeyButton *keyButton = key(index);
        const KeyLabel &label = keyButton->keyLabel();
        keyButton->setLabel(toUpper ? label.toUpper() : label.toLower());
    }
    ShiftState = toUpper ? 1 : 0;
    m_wordCompletion->setShiftLock(ShiftState == 1);
}

void Form2::returnClicked()
{
    // Two line breaks, written like a key's label.
    const QString lineBreak = QStringLiteral("\r\n");
    KeyLabel(lineBreak + lineBreak).typeInto(m_editor.RichTextBox1());
}

void Form2::openCharacterGrid()
{
    if (!m_characterGrid) {
        m_characterGrid = new CharacterGrid(*Text1->model(), this);
        connect(m_characterGrid, &CharacterGrid::picked, this, [this](int row) {
            act([this, row] {
                // As a pick from the list: the entry's text in the field, also when it was picked before.
                Text1->setCurrentIndex(row);
                Text1->setEditText(Text1->itemText(row));
            });
            // What a picked character is for comes next.
            m_access->lightControl(Command4);
        });
    }
    m_characterGrid->growTo(m_scale->factor());
    m_access->openPanel(m_characterGrid);
}

void Form2::fontClicked()
{
    // The dialog opens on the font the keys show, in its size at the designed window.
    const QFont keyFont = m_scale->designedFont(key(0));
    if (m_access->isActive()) {
        // Its lists and fields need a pointer that clicks and a keyboard: these people get ours.
        auto *panel = new FontPanel(QFontDatabase::families(QFontDatabase::Latin), QFontInfo(keyFont).family(),
                                    keyFont.pointSizeF(), this);
        panel->setAttribute(Qt::WA_DeleteOnClose);
        connect(panel, &FontPanel::chosen, this,
                [this](const QString &name, qreal size) { act([this, name, size] { applyFont(name, float(size)); }); });
        panel->growTo(m_scale->factor());
        m_access->openPanel(panel);
        return;
    }
    CommonDialog1.setFlags(FontChooser::ScreenFonts | FontChooser::PrinterFonts);
    CommonDialog1.setFontName(keyFont.family());
    CommonDialog1.setFontSize(float(keyFont.pointSizeF()));
    if (!CommonDialog1.showFont(this))
        return;
    applyFont(CommonDialog1.fontName(), CommonDialog1.fontSize());
}

void Form2::applyKeyFont(const QString &name, float size)
{
    // The size is the designed window's; the keys show it times the window's factor.
    for (int index = 0; index < KeyTable::KeyCount; ++index) {
        QFont font = m_scale->designedFont(key(index));
        font.setFamilies({name});
        font.setPointSizeF(size);
        m_scale->setDesignedFont(key(index), font);
    }
    QFont listFont = m_scale->designedFont(Text1);
    listFont.setFamilies({name});
    m_scale->setDesignedFont(Text1, listFont);
    m_chosenFontFamily = name;
    m_chosenFontSize = size;
}

void Form2::applyFont(const QString &name, float size)
{
    applyKeyFont(name, size);

    // The whole document takes the font; an empty one gets a space to carry it. The caret ends at the
    // end, so what is typed next continues in the chosen font. Nothing of it is read out, since the text
    // stays what it was; that is told after the dialog, whose event loop may end the echo of the click.
    RichTextSurface &document = m_editor.RichTextBox1();
    m_echo->sayAs(EchoKind::Formatted);
    if (document.textLength() == 0)
        document.setSelText(QStringLiteral(" "));
    const int length = document.textLength();
    document.setSelStart(0);
    document.setSelLength(length);
    document.setSelFont(name, size);
    document.setSelStart(length);
}

KeyWindowSettings Form2::settings() const
{
    KeyWindowSettings settings;
    for (int index = 0; index < KeyTable::KeyCount; ++index)
        settings.labels << key(index)->label();
    settings.shiftLock = ShiftState == 1;
    settings.fontFamily = m_chosenFontFamily;
    settings.fontPointSize = m_chosenFontSize;
    settings.suggestions = m_suggestionsButton->isChecked();
    settings.dwell = m_access->isDwellChosen();
    settings.scanning = m_access->isScanningChosen();
    settings.waitTimeMs = m_access->waitTime().milliseconds();
    return settings;
}

void Form2::applySettings(const KeyWindowSettings &settings)
{
    for (int index = 0; index < std::min(int(settings.labels.size()), int(KeyTable::KeyCount)); ++index)
        key(index)->setLabel(settings.labels.at(index));
    // The lock without its toggle, which would map the labels again.
    {
        const QSignalBlocker blocker(Command2);
        Command2->setChecked(settings.shiftLock);
    }
    ShiftState = settings.shiftLock ? 1 : 0;
    m_wordCompletion->setShiftLock(settings.shiftLock);
    if (!settings.fontFamily.isEmpty() && settings.fontPointSize > 0)
        applyKeyFont(settings.fontFamily, float(settings.fontPointSize));
    // Without the click path, which would show the editor before its time.
    if (settings.suggestions != m_suggestionsButton->isChecked()) {
        const QSignalBlocker blocker(m_suggestionsButton);
        m_suggestionsButton->setChecked(settings.suggestions);
        suggestionsToggled(settings.suggestions);
    }
    m_access->setWaitTime(WaitTime::nearest(settings.waitTimeMs));
    m_access->dwellButton()->setChecked(settings.dwell);
    m_access->scanButton()->setChecked(settings.scanning);
}

void Form2::pasteClicked()
{
    // A clipboard without text leaves the document and its selection alone, also when all it holds is
    // NUL, which the document leaves out.
    const QString text = m_clipboard.text();
    if (RichTextSurface::insertsText(text)) {
        m_echo->sayAs(EchoKind::Pasted);
        m_editor.RichTextBox1().setSelText(text);
    }
}

void Form2::suggestionsToggled(bool on)
{
    // Off, the window is as designed; on, it grows by the strip alone.
    m_wordCompletion->setShiftLock(ShiftState == 1);
    m_wordCompletion->setActive(on);
    m_suggestionStrip->setShown(on);
    layOutStrips();
}

void Form2::layOutStrips()
{
    // Off, the window is as designed. Each strip that is on goes below the function row (the suggestions
    // first) at the row's gap, and the window grows to keep the keys' margin below the last one.
    constexpr int FunctionRowBottom = 3495;
    constexpr int StripPitch = 600;
    int bottom = FunctionRowBottom;
    if (m_suggestionStrip->isShown())
        bottom += StripPitch;
    const bool caretStrip = m_access && m_access->isActive();
    m_caretStrip->setShown(caretStrip, bottom);
    if (caretStrip)
        bottom += StripPitch;
    applyFocusOrder();
    m_scale->setDesignedSize(
        QSize(m_scale->designedSize().width(), twipsToPixels(bottom == FunctionRowBottom ? 3555 : bottom + 120)));
}

void Form2::copyClicked()
{
    // Without a selection there is nothing to copy, and what another program put on the clipboard stays.
    RichTextSurface &document = m_editor.RichTextBox1();
    if (document.selLength() == 0)
        return;
    m_clipboard.replace(document.selectionMimeData());
}
