// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A model-based random test of the whole program. It plays long random sequences of what a person does
// with both windows (keys, "Neu belegen" with odd field texts, Shift, the return key, "⌫", "Kopieren",
// "Einfügen" with odd clipboard contents, fonts, caret moves, typing and deleting in the editor, Ctrl+C,
// Ctrl+V, closing the editor, "Vorschläge" and its suggestions, a pause in which the program writes down what
// changed, ending the program and starting it again) and after every step compares everything a person can
// observe with a reference model that has simple rules of its own (key_window/model/reference_model.h): the
// labels and the keys' font, what "Neu belegen" says is pending, whether "Shift" is down, whether
// "Vorschläge" is on, the document's text, caret, selection and character formats, whether the editor is
// shown, and the clipboard's text; after a restart also the windows' places. On the first difference it
// shrinks the sequence to the shortest replay it can find and prints it with the seed.
// Each run plays the fixed seeds below, which stay the same from run to run, and one new seed.
//
//   TASTENBRETT_MODEL_SEED=N            replay the run of seed N alone (default: the fixed seeds and a new
//                                       random one, each printed)
//   TASTENBRETT_MODEL_STEPS=N           number of actions of each seed (default 3000)
//   TASTENBRETT_MODEL_SHRINK_SECONDS=N  how long shrinking may take (default 120)
//
// The program runs on the offscreen platform, with the fake font dialog. Its clipboard is the offscreen
// platform's, which lives in this process: "Kopieren", "Einfügen", Ctrl+C and Ctrl+V share it as they
// share the system's clipboard in the program, and "another program" puts its data there; it outlives a
// restart, as the system's clipboard outlives the program. The program keeps its state in a temporary
// folder of its own for each run of a seed.

#include "assist/completion/word_completion.h"
#include "core/words/mapped_word_table.h"
#include "key_window/delete_key.h"
#include "key_window/model/actions.h"
#include "key_window/model/graphemes.h"
#include "key_window/model/reference_model.h"
#include "key_window/suggestion_strip.h"
#include "platform/clipboard.h"
#include "platform/rtf_mime_data.h"
#include "support/kept_program.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <vector>

using Model::Action;

namespace {

using ProgramUnderTest = KeptProgramWith<SystemClipboard>;

/// The program writes what it keeps only when a step says so, at a pause or at its end, never by itself
/// after a while: a replay then writes at the same steps as the run it replays.
constexpr KeptStateTiming WritingWhenTold{.quiet = std::chrono::hours(24), .longest = std::chrono::hours(24)};

/// Clicks on the suggestion strip after which a run must have written words with it: a run of the default
/// length clicks it hundreds of times.
constexpr int LongRunSuggestionClicks = 50;

struct Difference
{
    QString what;
    QString model;
    QString program;

    QString describe() const
    {
        return QStringLiteral("%1: the model expects %2, the program has %3").arg(what, model, program);
    }
};

// Two texts shown around their first difference, so that a difference deep in a long document shows.
Difference textDifference(const QString &what, const QString &expected, const QString &actual)
{
    qsizetype first = 0;
    while (first < expected.size() && first < actual.size() && expected[first] == actual[first])
        ++first;
    const qsizetype from = qMax<qsizetype>(0, first - 20);
    const QString prefix = from > 0 ? QStringLiteral("(from character %1) ").arg(from) : QString();
    return {what,
            prefix + Model::readable(expected.mid(from), 80) + QStringLiteral(" (%1 characters)").arg(expected.size()),
            prefix + Model::readable(actual.mid(from), 80) + QStringLiteral(" (%1 characters)").arg(actual.size())};
}

bool applicable(const Model::State &state, const Action &action)
{
    switch (action.kind) {
    case Action::Kind::EditorKey:
    case Action::Kind::Type:
    case Action::Kind::CloseEditor:
        return state.editorShown; // nobody types into, or closes, a window that is not there
    case Action::Kind::Suggestion:
        return state.suggestionsOn; // the strip is there only then
    default:
        return true;
    }
}

void paste(Model::State &state)
{
    const QString text = Model::documentText(state.clipboardText);
    if (!text.isEmpty())
        Model::replaceSelection(state, text);
}

void copy(Model::State &state)
{
    if (state.anchor == state.position)
        return;
    state.clipboardText = Model::copiedText(state.selectedText());
    state.copiedRtfText = Model::copiedRtfText(state.selectedText());
}

// Typed text and a new paragraph from the keyboard: over a selection the toolkit takes the format at the
// caret before it removes the selection; elsewhere the editor gives them the format inserted text gets.
std::optional<Model::Format> typedFormat(const Model::State &state)
{
    if (state.anchor == state.position)
        return std::nullopt;
    return Model::formatBefore(state, state.position);
}

void predictEditorKey(Model::State &state, const Action &action)
{
    const auto modifiers = Qt::KeyboardModifiers(action.modifiers);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    const int end = int(state.text.size());
    const bool selection = state.anchor != state.position;
    switch (action.number) {
    case Qt::Key_Left:
        if (shift)
            state.position = Model::previousGraphemeBoundary(state.text, state.position);
        else
            state.position = state.anchor =
                selection ? state.selectionStart() : Model::previousGraphemeBoundary(state.text, state.position);
        break;
    case Qt::Key_Right:
        if (shift)
            state.position = Model::nextGraphemeBoundary(state.text, state.position);
        else
            state.position = state.anchor =
                selection ? state.selectionEnd() : Model::nextGraphemeBoundary(state.text, state.position);
        break;
    case Qt::Key_Home:
        state.position = 0;
        if (!shift)
            state.anchor = 0;
        break;
    case Qt::Key_End:
        state.position = end;
        if (!shift)
            state.anchor = end;
        break;
    case Qt::Key_A:
        state.anchor = 0;
        state.position = end;
        break;
    case Qt::Key_Backspace:
        if (!selection)
            state.anchor = Model::previousPosition(state.text, state.position);
        Model::replaceSelection(state, QString());
        break;
    case Qt::Key_Delete:
        if (!selection)
            state.anchor = Model::nextGraphemeBoundary(state.text, state.position);
        Model::replaceSelection(state, QString());
        break;
    case Qt::Key_Return: {
        // Return in an empty paragraph goes back to no format at all, as in word processors (the toolkit's
        // way to end a list or a heading by pressing Return twice).
        const int at = state.position;
        const bool emptyParagraph = (at == 0 || state.text[at - 1] == u'\n') && (at == end || state.text[at] == u'\n');
        Model::replaceSelection(state, QStringLiteral("\n"), emptyParagraph ? Model::Format() : typedFormat(state));
        break;
    }
    case Qt::Key_Tab:
        Model::replaceSelection(state, QStringLiteral("\t"), typedFormat(state));
        break;
    case Qt::Key_C:
        if (control)
            copy(state);
        break;
    case Qt::Key_V:
        if (control)
            paste(state);
        break;
    default:
        break;
    }
}

/// What the model expects of an action; an error when the model cannot tell.
std::optional<QString> predictAction(Model::State &state, const Action &action)
{
    using Kind = Action::Kind;
    switch (action.kind) {
    case Kind::EditorKey:
        predictEditorKey(state, action);
        return std::nullopt;
    case Kind::Type:
        Model::replaceSelection(state, action.text, typedFormat(state));
        return std::nullopt;
    case Kind::CloseEditor:
        state.editorShown = false;
        return std::nullopt;
    case Kind::Pause:
        return std::nullopt;
    case Kind::Restart:
        Model::restart(state);
        return std::nullopt;
    case Kind::OtherProgramCopies:
        state.clipboardText = action.hasText ? action.text : QString();
        state.copiedRtfText.reset();
        return std::nullopt;
    case Kind::Suggestion:
        // An empty slot is a disabled button: clicking it does nothing at all.
        if (action.text.isEmpty())
            return std::nullopt;
        if (const std::optional<QString> problem =
                Model::suggestionProblem(action.text, Model::wordBeingWritten(state)))
            return QStringLiteral("after %1 a suggestion shows %2, %3")
                .arg(Model::readable(Model::wordBeingWritten(state)), Model::readable(action.text), *problem);
        break;
    default:
        break;
    }

    // Every click on a button of the key window brings the editor back.
    state.editorShown = true;
    switch (action.kind) {
    case Kind::ClickKey: {
        QString &label = state.labels[action.number];
        if (!state.pendingCaption.isEmpty()) {
            label = state.pendingCaption;
            state.pendingCaption.clear();
            break;
        }
        if (Model::movesSuggestionSpace(state, label)) {
            // "Hund " and "," become "Hund, ", in the format the space has.
            const Model::Format format = Model::insertedFormat(state, state.position);
            state.anchor = state.position - 1;
            Model::replaceSelection(state, label + u' ', format);
            break;
        }
        if (!Model::isRtfDocument(label)) {
            Model::replaceSelection(state, Model::documentText(label));
            break;
        }
        const Model::RtfSample *sample = Model::rtfSample(label);
        if (!sample)
            return QStringLiteral("the model cannot tell what the label %1 types").arg(Model::readable(label));
        Model::typeRtfSample(state, *sample);
        break;
    }
    case Kind::Reassign:
        state.pendingCaption = action.text;
        break;
    case Kind::PickEntry:
        state.pendingCaption = Model::listEntry(action.number);
        break;
    case Kind::Shift:
        for (QString &label : state.labels) {
            if (!Model::isRtfDocument(label))
                label = state.shiftState == 0 ? Model::toUpper(label) : Model::toLower(label);
        }
        state.shiftState = 1 - state.shiftState;
        break;
    case Kind::Return:
        Model::replaceSelection(state, QStringLiteral("\n\n"));
        break;
    case Kind::DeleteKey:
        if (state.anchor == state.position)
            state.anchor = Model::previousGraphemeBoundary(state.text, state.position);
        Model::replaceSelection(state, QString());
        break;
    case Kind::Kopieren:
        copy(state);
        break;
    case Kind::Einfuegen:
        paste(state);
        break;
    case Kind::ChooseFont:
        state.keyFontFamily = action.text;
        state.keyFontSize = action.size;
        Model::chooseFont(state, action.text, action.size);
        break;
    case Kind::Vorschlaege:
        state.suggestionsOn = !state.suggestionsOn;
        break;
    case Kind::Suggestion:
        Model::writeSuggestion(state, action.text);
        break;
    default:
        break;
    }
    return std::nullopt;
}

std::optional<QString> predict(Model::State &state, const Action &action)
{
    using Kind = Action::Kind;
    const Model::State before = state;
    const std::optional<QString> error = predictAction(state, action);
    // The space a suggestion wrote takes a punctuation mark before it only on the very next click, with the
    // text unchanged in between (the caret may move, as long as it is back behind the space): any click of
    // the key window and any edit end that.
    const bool click = action.kind != Kind::EditorKey && action.kind != Kind::Type &&
                       action.kind != Kind::CloseEditor && action.kind != Kind::OtherProgramCopies &&
                       action.kind != Kind::Pause && action.kind != Kind::Restart &&
                       !(action.kind == Kind::Suggestion && action.text.isEmpty());
    // An edit that puts back the same text is an edit all the same.
    const bool pastes = action.kind == Kind::EditorKey && action.number == Qt::Key_V &&
                        Qt::KeyboardModifiers(action.modifiers).testFlag(Qt::ControlModifier) &&
                        !Model::documentText(before.clipboardText).isEmpty();
    const bool edits =
        state.text != before.text || action.kind == Kind::Type || pastes ||
        (action.kind == Kind::EditorKey && (action.number == Qt::Key_Return || action.number == Qt::Key_Tab));
    if (click || edits)
        state.suggestionSpaceEnd = -1;
    if (action.kind == Kind::Suggestion && !action.text.isEmpty())
        state.suggestionSpaceEnd = state.position;
    return error;
}

void perform(ProgramUnderTest &program, const Action &action)
{
    using Kind = Action::Kind;
    Form2 &keys = program.keys();
    switch (action.kind) {
    case Kind::ClickKey:
        program.click(action.number);
        break;
    case Kind::Reassign:
        program.reassign(action.text);
        break;
    case Kind::PickEntry:
        keys.characterList()->setCurrentIndex(action.number);
        keys.reassignButton()->click();
        break;
    case Kind::Shift:
        keys.shiftButton()->click();
        break;
    case Kind::Return:
        keys.returnButton()->click();
        break;
    case Kind::DeleteKey:
        keys.deleteKey()->click();
        break;
    case Kind::Kopieren:
        keys.copyButton()->click();
        break;
    case Kind::Einfuegen:
        keys.pasteButton()->click();
        break;
    case Kind::OtherProgramCopies: {
        if (!action.hasText && action.rtf.isEmpty()) {
            QGuiApplication::clipboard()->clear();
            break;
        }
        auto *data = new QMimeData;
        if (action.hasText)
            data->setText(action.text);
        if (!action.rtf.isEmpty())
            data->setData(QStringLiteral("text/rtf"), action.rtf);
        QGuiApplication::clipboard()->setMimeData(data);
        break;
    }
    case Kind::ChooseFont:
        program.fontChooser.setNextAnswer(action.text, float(action.size));
        keys.fontButton()->click();
        break;
    case Kind::CancelFont:
        program.fontChooser.setNextAnswerCancel();
        keys.fontButton()->click();
        break;
    case Kind::EditorKey:
        QTest::keyClick(&program.editor(), Qt::Key(action.number), Qt::KeyboardModifiers(action.modifiers));
        break;
    case Kind::Type:
        for (qsizetype i = 0; i < action.text.size(); ++i) {
            const qsizetype length = action.text[i].isHighSurrogate() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, &program.editor(), Qt::Key_unknown, action.text.mid(i, length),
                                Qt::NoModifier);
            i += length - 1;
        }
        break;
    case Kind::CloseEditor:
        program.form1().close();
        break;
    case Kind::Vorschlaege:
        keys.suggestionsButton()->click();
        break;
    case Kind::Suggestion:
        if (QPushButton *button = keys.suggestionStrip()->button(action.number))
            button->click();
        break;
    case Kind::Pause:
        // What the program does by itself a second after the last change (WritingWhenTold), done here when
        // the step comes: the same writing of the settings and the document's changed paragraphs.
        program.kept.saveNow();
        break;
    case Kind::Restart:
        break; // a new program: Run::restart()
    }
    QCoreApplication::processEvents();
}

/// What a person reads on a suggestion button before clicking it: its word, or nothing when it is empty.
QString suggestionShown(ProgramUnderTest &program, int slot)
{
    const QPushButton *button = program.keys().suggestionStrip()->button(slot);
    return button && button->isEnabled() ? button->accessibleName() : QString();
}

Model::Format formatOf(const QTextCharFormat &format)
{
    Model::Format result;
    result.bold = format.fontWeight() > QFont::Medium;
    result.italic = format.fontItalic();
    result.underline = format.fontUnderline();
    result.family = format.fontFamilies().toStringList().value(0);
    result.size = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : 0;
    return result;
}

/// A format as a person sees it: where it chose no family or size, the document's default font's. Text that
/// comes back from the kept document states them; it looks as it did.
Model::Format shown(Model::Format format, const QFont &defaultFont)
{
    if (format.family.isEmpty())
        format.family = defaultFont.family();
    if (format.size <= 0)
        format.size = defaultFont.pointSizeF();
    return format;
}

/// The formats of the characters a person sees (paragraph breaks are not seen) against the model's. The
/// document's fragments are walked beside the model's runs; formats are read once per format index.
std::optional<Difference> compareFormats(const Model::State &model, const QTextDocument &document)
{
    qsizetype modelLength = 0;
    for (const Model::FormatRun &run : model.formats)
        modelLength += run.length;
    if (modelLength != model.text.size())
        return Difference{QStringLiteral("model"), QStringLiteral("formats for %1 characters").arg(modelLength),
                          QStringLiteral("a text of %1").arg(model.text.size())};
    const QFont defaultFont = document.defaultFont();
    QHash<int, Model::Format> formats;
    qsizetype run = 0;
    qsizetype runStart = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            auto found = formats.constFind(fragment.charFormatIndex());
            if (found == formats.cend())
                found = formats.insert(fragment.charFormatIndex(), shown(formatOf(fragment.charFormat()), defaultFont));
            const qsizetype from = fragment.position();
            const qsizetype to = from + fragment.length();
            while (run < model.formats.size() && runStart + model.formats[run].length <= from)
                runStart += model.formats[run++].length;
            for (qsizetype index = run, start = runStart; index < model.formats.size() && start < to;
                 start += model.formats[index++].length) {
                const Model::Format expected = shown(model.formats[index].format, defaultFont);
                // Where it is in `model` and not in `what`, so that shrinking may move the place.
                if (expected != *found)
                    return Difference{QStringLiteral("character format"),
                                      QStringLiteral("%1 at character %2 (%3)")
                                          .arg(expected.describe())
                                          .arg(qMax(start, from))
                                          .arg(Model::readable(model.text.mid(qMax(start, from), 20))),
                                      found->describe()};
            }
        }
    }
    return std::nullopt;
}

// Whether the action put the program's own copy on the clipboard.
bool copies(const Action &action)
{
    return action.kind == Action::Kind::Kopieren ||
           (action.kind == Action::Kind::EditorKey && action.number == Qt::Key_C &&
            Qt::KeyboardModifiers(action.modifiers).testFlag(Qt::ControlModifier));
}

/// Everything a person can observe, against the model. The RTF of a copy is read when it is made (`copied`):
/// reading megabytes of it after every step would only repeat the same check. The formats of a document of
/// megabytes take a while to walk; they are compared when `checkFormats` says so.
std::optional<Difference> compare(const Model::State &model, ProgramUnderTest &program, bool copied, bool checkFormats)
{
    Form2 &keys = program.keys();
    for (int index = 0; index < Model::KeyCount; ++index) {
        const KeyButton *key = keys.key(index);
        if (key->label() != model.labels[index])
            return textDifference(QStringLiteral("label of key %1").arg(index), model.labels[index], key->label());
        const QFont font = key->font();
        if (font.family() != model.keyFontFamily || font.pointSizeF() != model.keyFontSize)
            return Difference{QStringLiteral("font of key %1").arg(index),
                              QStringLiteral("%1 %2 pt").arg(model.keyFontFamily).arg(model.keyFontSize),
                              QStringLiteral("%1 %2 pt").arg(font.family()).arg(font.pointSizeF())};
    }
    // What a person learns of PendingCaption and ShiftState: what "Neu belegen" says, and whether
    // "Shift" is down.
    if (Model::isRtfDocument(model.pendingCaption) && !Model::rtfSample(model.pendingCaption))
        return Difference{
            QStringLiteral("model"),
            QStringLiteral("the model cannot tell what the label %1 says").arg(Model::readable(model.pendingCaption)),
            QString()};
    const QString description = keys.reassignButton()->accessibleDescription();
    const QString expectedDescription = Model::reassignDescription(model.pendingCaption);
    if (description != expectedDescription)
        return textDifference(QStringLiteral("description of \"Neu belegen\""), expectedDescription, description);
    if (keys.shiftButton()->isChecked() != (model.shiftState == 1))
        return Difference{QStringLiteral("Shift pressed"), model.shiftState == 1 ? "yes" : "no",
                          keys.shiftButton()->isChecked() ? "yes" : "no"};
    if (keys.suggestionsButton()->isChecked() != model.suggestionsOn)
        return Difference{QStringLiteral("\"Vorschläge\" on"), model.suggestionsOn ? "yes" : "no",
                          keys.suggestionsButton()->isChecked() ? "yes" : "no"};
    if (program.form1().isVisible() != model.editorShown)
        return Difference{QStringLiteral("editor shown"), model.editorShown ? "yes" : "no",
                          program.form1().isVisible() ? "yes" : "no"};
    const QString text = program.editor().text();
    if (text != model.text)
        return textDifference(QStringLiteral("document text"), model.text, text);
    const QTextCursor cursor = program.editor().textCursor();
    if (cursor.position() != model.position || cursor.anchor() != model.anchor)
        return Difference{QStringLiteral("caret and selection"),
                          QStringLiteral("caret %1, anchor %2").arg(model.position).arg(model.anchor),
                          QStringLiteral("caret %1, anchor %2").arg(cursor.position()).arg(cursor.anchor())};
    if (checkFormats) {
        if (std::optional<Difference> difference = compareFormats(model, *program.editor().document()))
            return difference;
    }
    const QString clipboardText = program.clipboard.text();
    if (clipboardText != model.clipboardText)
        return textDifference(QStringLiteral("clipboard text"), model.clipboardText, clipboardText);
    // The plain text above and the HTML flavour are both what our RTF reader makes of what our RTF writer
    // wrote, so a fault the two share would pass unseen there. The model reads the RTF itself, with its
    // own small reader written from the published RTF reference and sharing no code with ours.
    if (copied && model.copiedRtfText) {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        const QString rtfText = data ? Model::rtfText(data->data(RtfMimeData::rtfFormat())) : QString();
        if (rtfText != *model.copiedRtfText)
            return textDifference(QStringLiteral("text of the copied RTF"), *model.copiedRtfText, rtfText);
    }
    return std::nullopt;
}

/// The table the program maps from beside itself, here from the build.
const WordTable &wordTable()
{
    static const MappedWordTable table(QStringLiteral(TASTENBRETT_WORD_TABLE));
    return table.table();
}

/// Whether the table knows the word a suggestion wrote, as written there or with the case the place gave it.
bool tableKnows(const QString &word)
{
    const QString capitalised = word.left(1).toUpper() + word.mid(1).toLower();
    for (const QString &spelling : {word, word.toLower(), capitalised}) {
        if (wordTable().find(spelling) != WordTable::NotFound)
            return true;
    }
    return false;
}

QString describePlace(QPoint at, std::optional<QSize> size = std::nullopt)
{
    const QString place = QStringLiteral("at %1, %2").arg(at.x()).arg(at.y());
    return size ? place + QStringLiteral(", %1 × %2").arg(size->width()).arg(size->height()) : place;
}

/// One run of the program next to the model, from a fresh start with nothing kept.
class Run
{
public:
    Run()
    {
        QGuiApplication::clipboard()->clear();
        const QFont font = m_program->keys().key(0)->font();
        m_model = Model::initialState(font.family(), font.pointSizeF());
    }

    /// Whether the program has its folder to keep its state in; without one a restart loses everything.
    bool keeps() const { return m_program->kept.isKeeping(); }
    const Model::State &model() const { return m_model; }
    int suggestionClicks() const { return m_suggestionClicks; }
    int suggestionsWritten() const { return m_suggestionsWritten; }
    int tableSuggestions() const { return m_tableSuggestions; }
    int spacesMoved() const { return m_spacesMoved; }

    /// Does the action in both, unless it is impossible now; returns whether it was done, or the first
    /// difference between them afterwards.
    /// The action as done goes to performed: a suggestion with the word it showed.
    std::optional<Difference> step(const Action &action, bool *done = nullptr, Action *performed = nullptr)
    {
        if (done)
            *done = applicable(m_model, action);
        if (!applicable(m_model, action))
            return std::nullopt;
        Action observed = action;
        if (action.kind == Action::Kind::Suggestion) {
            observed.text = suggestionShown(*m_program, action.number);
            ++m_suggestionClicks;
            m_suggestionsWritten += observed.text.isEmpty() ? 0 : 1;
            m_tableSuggestions += !observed.text.isEmpty() && tableKnows(observed.text) ? 1 : 0;
        }
        if (action.kind == Action::Kind::ClickKey && m_model.pendingCaption.isEmpty() &&
            Model::movesSuggestionSpace(m_model, m_model.labels[action.number]))
            ++m_spacesMoved;
        if (performed)
            *performed = observed;
        if (const std::optional<QString> error = predict(m_model, observed))
            return Difference{QStringLiteral("model"), *error, QString()};
        if (observed.kind == Action::Kind::Restart) {
            if (std::optional<Difference> difference = restart())
                return difference;
        } else {
            perform(*m_program, observed);
        }
        // Formats after every step while the document is small, and every 20th step once it is large; after
        // every restart, whose document was read back.
        ++m_steps;
        const bool checkFormats =
            m_model.text.size() < 100'000 || m_steps % 20 == 0 || observed.kind == Action::Kind::Restart;
        return compare(m_model, *m_program, copies(action), checkFormats);
    }

private:
    /// The program as it starts from the folder, with the build's word table in place of the installed one
    /// it would find at its start.
    std::unique_ptr<ProgramUnderTest> start()
    {
        return std::make_unique<ProgramUnderTest>(m_folder.path(), WritingWhenTold, [](RunningProgram &program) {
            program.keyWindow().wordCompletion()->setWordTable(&wordTable());
        });
    }

    /// Ends the program as a person does, and starts it again from what it kept: its windows come back
    /// where they were, the editor at its size.
    std::optional<Difference> restart()
    {
        const QPoint keysAt = m_program->keys().pos();
        const QPoint editorAt = m_program->form1().pos();
        const QSize editorSize = m_program->form1().size();
        m_program->end();
        m_program.reset();
        m_program = start();
        QCoreApplication::processEvents();
        if (m_program->keys().pos() != keysAt)
            return Difference{QStringLiteral("place of the key window after the restart"), describePlace(keysAt),
                              describePlace(m_program->keys().pos())};
        if (m_program->form1().pos() != editorAt || m_program->form1().size() != editorSize)
            return Difference{QStringLiteral("place of the editor after the restart"),
                              describePlace(editorAt, editorSize),
                              describePlace(m_program->form1().pos(), m_program->form1().size())};
        return std::nullopt;
    }

    QTemporaryDir m_folder;
    std::unique_ptr<ProgramUnderTest> m_program = start();
    Model::State m_model;
    int m_suggestionClicks = 0;
    int m_suggestionsWritten = 0;
    int m_tableSuggestions = 0;
    int m_spacesMoved = 0;
    qsizetype m_steps = 0;
};

struct Failure
{
    qsizetype step;
    Difference difference;
};

std::optional<Failure> replay(const std::vector<Action> &actions, std::vector<Action> *done = nullptr)
{
    Run run;
    for (qsizetype i = 0; i < qsizetype(actions.size()); ++i) {
        bool wasDone = false;
        Action performed = actions[size_t(i)];
        const std::optional<Difference> difference = run.step(actions[size_t(i)], &wasDone, &performed);
        if (done && wasDone)
            done->push_back(performed);
        if (difference)
            return Failure{i, *difference};
    }
    return std::nullopt;
}

/// Removes ever smaller runs of actions, then of the characters of their texts, as long as the same kind
/// of difference still shows (delta debugging), within a time budget.
std::vector<Action> shrink(std::vector<Action> actions, const QString &what, qint64 budgetMs)
{
    QElapsedTimer timer;
    timer.start();
    const auto stillFails = [&](const std::vector<Action> &candidate) {
        const std::optional<Failure> failure = replay(candidate);
        return failure && failure->difference.what == what;
    };
    for (size_t chunk = actions.size() / 2; chunk >= 1 && !timer.hasExpired(budgetMs); chunk /= 2) {
        for (size_t start = 0; start < actions.size() && !timer.hasExpired(budgetMs);) {
            std::vector<Action> candidate = actions;
            candidate.erase(candidate.begin() + qsizetype(start),
                            candidate.begin() + qsizetype(qMin(start + chunk, candidate.size())));
            if (stillFails(candidate))
                actions = std::move(candidate);
            else
                start += chunk;
        }
    }
    // Then the texts of what is left, character runs at a time, so that the replay shows the few
    // characters that matter.
    for (Action &action : actions) {
        for (qsizetype chunk = action.text.size() / 2; chunk >= 1 && !timer.hasExpired(budgetMs); chunk /= 2) {
            for (qsizetype start = 0; start < action.text.size() && !timer.hasExpired(budgetMs);) {
                const Action original = action;
                action.text.remove(start, chunk);
                action.what.clear();
                if (!stillFails(actions)) {
                    action = original;
                    start += chunk;
                }
            }
        }
    }
    // Only what was really done in the end, up to the failing step.
    std::vector<Action> done;
    const std::optional<Failure> failure = replay(actions, &done);
    return failure ? done : actions;
}

quint64 environmentNumber(const char *name, quint64 fallback)
{
    bool ok = false;
    const quint64 value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

} // namespace

class TestModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void randomUseMatchesTheModel_data();
    void randomUseMatchesTheModel();
};

void TestModel::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // Without it the strip offers only the document's words, and much of what it does goes untested.
    QVERIFY2(!wordTable().isEmpty(), "no word table at " TASTENBRETT_WORD_TABLE);
}

void TestModel::randomUseMatchesTheModel_data()
{
    QTest::addColumn<quint64>("seed");
    if (qEnvironmentVariableIsSet("TASTENBRETT_MODEL_SEED")) {
        const quint64 seed = environmentNumber("TASTENBRETT_MODEL_SEED", 0);
        QTest::addRow("seed %llu", seed) << seed;
        return;
    }
    // Fixed seeds: one whose document stays small, so formats meet often, and two that paste megabytes.
    for (const quint64 seed : {3, 5, 6})
        QTest::addRow("seed %llu", seed) << seed;
    const quint64 fresh = std::random_device()();
    QTest::addRow("new seed %llu", fresh) << fresh;
}

void TestModel::randomUseMatchesTheModel()
{
    QFETCH(quint64, seed);
    const quint64 steps = environmentNumber("TASTENBRETT_MODEL_STEPS", 3000);
    const qint64 shrinkSeconds = qint64(environmentNumber("TASTENBRETT_MODEL_SHRINK_SECONDS", 120));
    qInfo("TASTENBRETT_MODEL_SEED=%llu TASTENBRETT_MODEL_STEPS=%llu", seed, steps);

    std::mt19937_64 random(seed);
    std::vector<Action> actions;
    std::map<int, int> counts;
    qsizetype longestText = 0;
    QElapsedTimer timer;
    timer.start();
    Run run;
    QVERIFY2(run.keeps(), "no temporary folder for the program to keep its state in");
    for (quint64 step = 0; step < steps; ++step) {
        actions.push_back(Model::randomAction(random, run.model()));
        ++counts[int(actions.back().kind)];
        const std::optional<Difference> difference = run.step(actions.back());
        longestText = qMax(longestText, run.model().text.size());
        if (!difference)
            continue;

        QElapsedTimer shrinking;
        shrinking.start();
        const std::vector<Action> shortest = shrink(actions, difference->what, shrinkSeconds * 1000);
        QString report = QStringLiteral("The program differs from the model at step %1 of seed %2:\n  %3\n")
                             .arg(step + 1)
                             .arg(seed)
                             .arg(difference->describe());
        const std::optional<Failure> shortFailure = replay(shortest);
        report += QStringLiteral("Shortest replay found (%1 actions, %2 s of shrinking):\n")
                      .arg(shortest.size())
                      .arg(double(shrinking.elapsed()) / 1000.0, 0, 'f', 1);
        for (size_t i = 0; i < shortest.size(); ++i)
            report += QStringLiteral("  %1. %2\n").arg(i + 1).arg(shortest[i].describe());
        if (shortFailure)
            report += QStringLiteral("  then %1\n").arg(shortFailure->difference.describe());
        report += QStringLiteral("Run again: TASTENBRETT_MODEL_SEED=%1 TASTENBRETT_MODEL_STEPS=%2 tst_model")
                      .arg(seed)
                      .arg(step + 1);
        QFAIL(qPrintable(report));
    }

    const double seconds = double(timer.elapsed()) / 1000.0;
    qInfo("%llu steps in %.1f s (%.0f steps/s); the document grew to %lld characters at most", steps, seconds,
          double(steps) / seconds, qlonglong(longestText));
    QStringList kinds;
    for (const auto &[kind, count] : counts)
        kinds << QStringLiteral("%1 %2").arg(Model::kindName(Action::Kind(kind))).arg(count);
    qInfo("actions: %s", qPrintable(kinds.join(QStringLiteral(", "))));
    qInfo("clicks on the suggestions: %d, that wrote a word: %d, a word of the table: %d; punctuation put before "
          "a suggestion's space: %d",
          run.suggestionClicks(), run.suggestionsWritten(), run.tableSuggestions(), run.spacesMoved());
    // A click on an empty slot does nothing, in the program as in the model: a run whose strip never showed
    // a word, or never one of the table, would pass whatever the suggestions did.
    if (run.suggestionClicks() >= LongRunSuggestionClicks) {
        QVERIFY2(run.suggestionsWritten() > 0, "no click on the suggestions wrote a word");
        QVERIFY2(run.tableSuggestions() > 0, "no suggestion written was a word of the table");
    }
}

QTEST_MAIN(TestModel)
#include "tst_model.moc"
