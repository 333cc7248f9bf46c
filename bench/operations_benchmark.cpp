// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What a person waits for, each measured beside what the toolkit itself takes for the same work. Every
// operation is named "<row>/ours" or "<row>/baseline"; bench/run pairs them into its table. Operations on
// the program click its buttons in both windows, shown on the offscreen platform, and wait until the
// windows have painted the result; the baselines do the same work with Qt's own classes.
//
//   operations_benchmark [--paragraphs=N] [--label-characters=N] [--paragraph-characters=N]
//                        [Google Benchmark flags]

#include "app/kept_state.h"
#include "editor_window/kept_document.h"
#include "mixed_document.h"
#include "platform/clipboard.h"
#include "platform/state_folder.h"
#include "support/program.h"

#include "core/rtf/rtf_reader.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGridLayout>
#include <QHash>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct Sizes
{
    int paragraphs = MixedDocument::FullSizeParagraphs;
    qsizetype labelCharacters = 1'000'000;
    qsizetype paragraphCharacters = 10'000'000;
};

Sizes &sizes()
{
    static Sizes value;
    return value;
}

const QByteArray &documentRtf()
{
    static const QByteArray rtf = MixedDocument::rtf(sizes().paragraphs);
    return rtf;
}

const QString &clipboardText()
{
    static const QString text = MixedDocument::plainText(sizes().paragraphs);
    return text;
}

// Clipboard text of megabytes in one paragraph of words.
const QString &paragraphText()
{
    static const QString piece = QStringLiteral("Grüße aus ");
    static const QString text = piece.repeated(sizes().paragraphCharacters / piece.size());
    return text;
}

// The chosen font of "Schriftart": a family every test machine has, in a size no run of the document has.
const QString ChosenFamily = QStringLiteral("DejaVu Serif");
constexpr float ChosenSize = 15;

/// Until the windows have laid out and painted what changed, as a person sees it: the toolkit paints in
/// answer to the update requests it has posted.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Our editor is a QTextEdit, the baseline a QPlainTextEdit.
template<typename Editor> void loadDocument(Editor &editor, const QByteArray &rtf = documentRtf())
{
    editor.clear();
    QTextCursor cursor(editor.document());
    Rtf::insertDocument(cursor, QByteArrayView(rtf));
}

/// Both windows as the program shows them at start, made by the tests' harness, with the system clipboard
/// of the offscreen platform.
using SystemProgram = ProgramWith<SystemClipboard>;

/// The program shown and painted, its font dialog answering "Schriftart" at once with the chosen font.
std::unique_ptr<SystemProgram> startProgram()
{
    auto program = std::make_unique<SystemProgram>();
    program->fontChooser.setNextAnswer(ChosenFamily, ChosenSize);
    settle();
    return program;
}

/// A person's click, until the windows show its result.
void click(QAbstractButton *button)
{
    button->click();
    settle();
}

/// Qt's plain-text editor, visible at the size of ours.
struct PlainEditor
{
    QPlainTextEdit editor;

    PlainEditor()
    {
        editor.resize(481, 265);
        editor.show();
        settle();
    }
    void settle() { ::settle(); }
};

// "Einfügen" of a text (the clipboard's lines, or the paragraph of megabytes) into an empty editor.
void pasteOurs(benchmark::State &state, const QString &(*text)())
{
    const auto program = startProgram();
    QGuiApplication::clipboard()->setText(text());
    for (auto _ : state) {
        click(program->keys().pasteButton());
        state.PauseTiming();
        program->editor().clear();
        settle();
        state.ResumeTiming();
    }
}

void pasteBaseline(benchmark::State &state, const QString &(*text)())
{
    PlainEditor plain;
    for (auto _ : state) {
        plain.editor.insertPlainText(text());
        plain.settle();
        state.PauseTiming();
        plain.editor.clear();
        plain.settle();
        state.ResumeTiming();
    }
}

// A key typing at the caret, click after click, as a person types a word. Besides the mean, the slowest
// click counts: a person notices the one that stalls.
void typeKey(benchmark::State &state, SystemProgram &program)
{
    double slowest = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        click(program.keys().key(0));
        slowest = std::max(slowest, double(timer.nsecsElapsed()) / 1e6);
    }
    state.counters["slowest_ms"] = slowest;
}

void typeKeyInTheMiddle(benchmark::State &state, const QByteArray &rtf)
{
    const auto program = startProgram();
    loadDocument(program->editor(), rtf);
    program->editor().setSelStart(program->editor().document()->characterCount() / 2);
    settle();
    typeKey(state, *program);
}

void keyClickOurs(benchmark::State &state)
{
    typeKeyInTheMiddle(state, documentRtf());
}

// The same click in one paragraph like those of the document: what the line itself costs.
void keyClickLineBaseline(benchmark::State &state)
{
    typeKeyInTheMiddle(state, MixedDocument::rtf(1));
}

void keyClickBaseline(benchmark::State &state)
{
    const auto program = startProgram();
    typeKey(state, *program);
}

// The key typing at the end of the pasted paragraph of megabytes, against the same character typed there in
// QPlainTextEdit.
void keyClickParagraphEndOurs(benchmark::State &state)
{
    const auto program = startProgram();
    QGuiApplication::clipboard()->setText(paragraphText());
    click(program->keys().pasteButton());
    program->editor().setSelStart(program->editor().document()->characterCount() - 1);
    settle();
    typeKey(state, *program);
}

void keyClickParagraphEndBaseline(benchmark::State &state)
{
    PlainEditor plain;
    plain.editor.insertPlainText(paragraphText());
    plain.settle();
    double slowest = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        plain.editor.insertPlainText(QStringLiteral("a"));
        plain.settle();
        slowest = std::max(slowest, double(timer.nsecsElapsed()) / 1e6);
    }
    state.counters["slowest_ms"] = slowest;
}

// A person's pause between two clicks, in which the program goes on with what it does in the background.
void pause(std::chrono::milliseconds length)
{
    QEventLoop loop;
    QTimer::singleShot(length, &loop, &QEventLoop::quit);
    loop.exec();
}

// Clicks typing in the middle of the document at a person's pace, with the program keeping the document
// (written a while after changes, in steps between events, on a thread of its own) or not. A click
// measures until the windows show its result, and that includes any step of writing that the event loop
// runs meanwhile.
void typeKeyWhileKeeping(benchmark::State &state, bool keeping)
{
    const auto program = startProgram();
    QTemporaryDir folder;
    std::optional<KeptState> kept;
    if (keeping) {
        StateFolder stateFolder(folder.path());
        stateFolder.prepare();
        kept.emplace(program->running, stateFolder);
        kept->restore();
    }
    loadDocument(program->editor());
    program->editor().setSelStart(program->editor().document()->characterCount() / 2);
    settle();
    double slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pause(std::chrono::milliseconds(200));
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        click(program->keys().key(0));
        slowest = std::max(slowest, double(timer.nsecsElapsed()) / 1e6);
    }
    state.counters["slowest_ms"] = slowest;
    if (keeping) {
        kept->saveNow();
        settle();
    }
}

void keyClickKeptOurs(benchmark::State &state)
{
    typeKeyWhileKeeping(state, true);
}

void keyClickKeptBaseline(benchmark::State &state)
{
    typeKeyWhileKeeping(state, false);
}

// The whole document written for keeping, in the steps the program takes between events: the slowest
// step is the longest a click can wait for one.
void keptWriteOurs(benchmark::State &state)
{
    RichTextBox editor;
    loadDocument(editor);
    double slowest = 0;
    for (auto _ : state) {
        KeptDocument kept(editor);
        kept.begin();
        bool done = false;
        while (!done) {
            QElapsedTimer timer;
            timer.start();
            done = kept.writeSome(KeptStateTiming().step);
            slowest = std::max(slowest, double(timer.nsecsElapsed()) / 1e6);
        }
        benchmark::DoNotOptimize(kept.take().size());
    }
    state.counters["slowest_ms"] = slowest;
}

// Dragging the key window's frame from its designed size to a full screen of 1920 x 1080, step by step:
// each step until the window has repainted with every control grown. Against the same drag of a window
// with as many buttons in Qt's own grid layout.
constexpr int GrowSteps = 60;

template<typename Window> double dragFrame(Window &window, QSize from, QSize to)
{
    double slowest = 0;
    for (int step = 1; step <= GrowSteps; ++step) {
        const QSize size(from.width() + (to.width() - from.width()) * step / GrowSteps,
                         from.height() + (to.height() - from.height()) * step / GrowSteps);
        QElapsedTimer timer;
        timer.start();
        window.resize(size);
        window.repaint();
        settle();
        slowest = std::max(slowest, double(timer.nsecsElapsed()) / 1e6);
    }
    return slowest;
}

void growOurs(benchmark::State &state)
{
    const auto program = startProgram();
    QWidget &keys = program->keys();
    const QSize designed = keys.size();
    double slowest = 0;
    for (auto _ : state) {
        slowest = std::max(slowest, dragFrame(keys, designed, QSize(1920, 1080)));
        state.PauseTiming();
        keys.resize(designed);
        settle();
        state.ResumeTiming();
    }
    state.counters["slowest_ms"] = slowest;
}

void growBaseline(benchmark::State &state)
{
    QWidget window;
    auto *grid = new QGridLayout(&window);
    for (int index = 0; index < 70; ++index)
        grid->addWidget(new QPushButton(QStringLiteral("W"), &window), index / 14, index % 14);
    window.resize(589, 237);
    window.show();
    settle();
    double slowest = 0;
    for (auto _ : state) {
        slowest = std::max(slowest, dragFrame(window, QSize(589, 237), QSize(1920, 1080)));
        state.PauseTiming();
        window.resize(589, 237);
        settle();
        state.ResumeTiming();
    }
    state.counters["slowest_ms"] = slowest;
}

// "Kopieren" with the whole document selected: its RTF onto the system clipboard.
void copyOurs(benchmark::State &state)
{
    const auto program = startProgram();
    loadDocument(program->editor());
    program->editor().selectAll();
    settle();
    for (auto _ : state)
        click(program->keys().copyButton());
    benchmark::DoNotOptimize(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/rtf")).size());
}

const QByteArray &effectsRtf()
{
    static const QByteArray rtf = MixedDocument::rtfWithEveryEffect(sizes().paragraphs);
    return rtf;
}

const QByteArray &paragraphsRtf()
{
    static const QByteArray rtf = MixedDocument::rtfWithParagraphFormats(sizes().paragraphs);
    return rtf;
}

using Document = const QByteArray &(*)();

// The selection written as RTF, against Qt writing the same range as HTML.
void writeRtfOurs(benchmark::State &state, Document document)
{
    RichTextBox editor;
    loadDocument(editor, document());
    editor.selectAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(editor.selRtf().size());
}

void writeRtfBaseline(benchmark::State &state, Document document)
{
    RichTextBox editor;
    loadDocument(editor, document());
    editor.selectAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(editor.textCursor().selection().toHtml().size());
}

// A key whose label is the whole document as RTF types it into an empty editor, against Qt reading the same
// document as HTML.
constexpr int LabelledKey = 35;

void readRtfOurs(benchmark::State &state, Document document)
{
    const auto program = startProgram();
    program->keys().key(LabelledKey)->setLabel(QString::fromLatin1(document()));
    for (auto _ : state) {
        click(program->keys().key(LabelledKey));
        state.PauseTiming();
        program->editor().clear();
        settle();
        state.ResumeTiming();
    }
}

void readRtfBaseline(benchmark::State &state, Document document)
{
    static QHash<Document, QString> htmlOf;
    if (!htmlOf.contains(document)) {
        QTextDocument scratch;
        QTextCursor cursor(&scratch);
        Rtf::insertDocument(cursor, QByteArrayView(document()));
        htmlOf.insert(document, scratch.toHtml());
    }
    const QString &html = htmlOf[document];
    for (auto _ : state) {
        state.PauseTiming();
        auto read = std::make_unique<QTextDocument>();
        state.ResumeTiming();
        read->setHtml(html);
        benchmark::DoNotOptimize(read->characterCount());
        state.PauseTiming();
        read.reset();
        state.ResumeTiming();
    }
}

// Giving a key that label: the key names itself for screen readers after the text the label types.
void relabelOurs(benchmark::State &state)
{
    const auto program = startProgram();
    const QString label = QString::fromLatin1(documentRtf());
    for (auto _ : state) {
        program->keys().key(LabelledKey)->setLabel(label);
        settle();
        state.PauseTiming();
        program->keys().key(LabelledKey)->setLabel(QString());
        settle();
        state.ResumeTiming();
    }
}

// "Schriftart" on a freshly loaded document, against merging the same font into a QPlainTextEdit's.
void fontOurs(benchmark::State &state)
{
    const auto program = startProgram();
    for (auto _ : state) {
        state.PauseTiming();
        loadDocument(program->editor());
        settle();
        state.ResumeTiming();
        click(program->keys().fontButton());
    }
}

void fontBaseline(benchmark::State &state)
{
    PlainEditor plain;
    QTextCharFormat format;
    format.setFontFamilies({ChosenFamily});
    format.setFontPointSize(ChosenSize);
    for (auto _ : state) {
        state.PauseTiming();
        loadDocument(plain.editor);
        plain.settle();
        state.ResumeTiming();
        QTextCursor cursor = plain.editor.textCursor();
        cursor.select(QTextCursor::Document);
        cursor.mergeCharFormat(format);
        plain.settle();
    }
}

// The scroll bar's thumb dragged from the top of the document to its end, in as many steps as a person's drag
// makes; each step lays out and paints what comes into view. The slowest step counts, as with the clicks.
template<typename Editor> void dragScrollBarToEnd(benchmark::State &state, Editor &editor)
{
    QScrollBar *bar = editor.verticalScrollBar();
    bar->setValue(0);
    settle();
    double slowest = 0;
    auto remaining = static_cast<int>(state.max_iterations);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // The range may change as paragraphs are laid out; the last step reaches the end as it is then.
        const int step = std::max(1, (bar->maximum() - bar->value()) / std::max(1, remaining--));
        bar->setValue(bar->value() + step);
        settle();
        slowest = std::max(slowest, double(timer.nsecsElapsed()) / 1e6);
    }
    state.counters["slowest_ms"] = slowest;
}

void scrollOurs(benchmark::State &state)
{
    const auto program = startProgram();
    loadDocument(program->editor());
    settle();
    dragScrollBarToEnd(state, program->editor());
}

void scrollBaseline(benchmark::State &state)
{
    PlainEditor plain;
    loadDocument(plain.editor);
    plain.settle();
    dragScrollBarToEnd(state, plain.editor);
}

// Shift over 51 long labels: each pair of iterations maps them up, then down again.
void shiftOurs(benchmark::State &state)
{
    const auto program = startProgram();
    const QString label = MixedDocument::mixedCaseText(sizes().labelCharacters).toLower();
    for (int index = 0; index < KeyTable::KeyCount; ++index)
        program->keys().key(index)->setLabel(label);
    for (auto _ : state) {
        click(program->keys().shiftButton());
    }
}

void shiftBaseline(benchmark::State &state)
{
    QStringList labels(KeyTable::KeyCount, MixedDocument::mixedCaseText(sizes().labelCharacters).toLower());
    bool upper = true;
    for (auto _ : state) {
        for (QString &label : labels)
            label = upper ? label.toUpper() : label.toLower();
        upper = !upper;
    }
}

} // namespace

BENCHMARK_CAPTURE(pasteOurs, lines, &clipboardText)->Name("paste/ours")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(pasteBaseline, lines, &clipboardText)
    ->Name("paste/baseline")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(keyClickOurs)->Name("keyClick/ours")->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(keyClickBaseline)->Name("keyClick/baseline")->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(keyClickLineBaseline)->Name("keyClickLine/baseline")->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK_CAPTURE(pasteOurs, paragraph, &paragraphText)
    ->Name("pasteParagraph/ours")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(pasteBaseline, paragraph, &paragraphText)
    ->Name("pasteParagraph/baseline")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(keyClickParagraphEndOurs)->Name("keyClickParagraphEnd/ours")->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(keyClickParagraphEndBaseline)
    ->Name("keyClickParagraphEnd/baseline")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(keyClickKeptOurs)->Name("keyClickKept/ours")->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(keyClickKeptBaseline)->Name("keyClickKept/baseline")->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(keptWriteOurs)->Name("keptWrite/ours")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(growOurs)->Name("grow/ours")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(growBaseline)->Name("grow/baseline")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(copyOurs)->Name("copy/ours")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(writeRtfOurs, , documentRtf)->Name("writeRtf/ours")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(writeRtfBaseline, , documentRtf)
    ->Name("writeRtf/baseline")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(readRtfOurs, , documentRtf)->Name("readRtf/ours")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(readRtfBaseline, , documentRtf)
    ->Name("readRtf/baseline")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(writeRtfOurs, , effectsRtf)
    ->Name("writeRtfEffects/ours")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(writeRtfBaseline, , effectsRtf)
    ->Name("writeRtfEffects/baseline")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(readRtfOurs, , effectsRtf)->Name("readRtfEffects/ours")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(readRtfBaseline, , effectsRtf)
    ->Name("readRtfEffects/baseline")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(writeRtfOurs, , paragraphsRtf)
    ->Name("writeRtfParagraphs/ours")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(writeRtfBaseline, , paragraphsRtf)
    ->Name("writeRtfParagraphs/baseline")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(readRtfOurs, , paragraphsRtf)
    ->Name("readRtfParagraphs/ours")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(readRtfBaseline, , paragraphsRtf)
    ->Name("readRtfParagraphs/baseline")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(scrollOurs)->Name("scroll/ours")->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK(scrollBaseline)->Name("scroll/baseline")->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK(relabelOurs)->Name("relabel/ours")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(fontOurs)->Name("font/ours")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(fontBaseline)->Name("font/baseline")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(shiftOurs)->Name("shift/ours")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(shiftBaseline)->Name("shift/baseline")->Unit(benchmark::kMillisecond)->Iterations(2);

namespace {

// Takes our own flags out of the arguments; Google Benchmark rejects flags it does not know.
void takeSizeFlags(int &argc, char **argv)
{
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const char *argument = argv[i];
        if (std::strncmp(argument, "--paragraphs=", 13) == 0)
            sizes().paragraphs = std::atoi(argument + 13);
        else if (std::strncmp(argument, "--label-characters=", 19) == 0)
            sizes().labelCharacters = std::atoll(argument + 19);
        else if (std::strncmp(argument, "--paragraph-characters=", 23) == 0)
            sizes().paragraphCharacters = std::atoll(argument + 23);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
}

} // namespace

int main(int argc, char **argv)
{
    takeSizeFlags(argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::AddCustomContext("paragraphs", std::to_string(sizes().paragraphs));
    benchmark::AddCustomContext("document characters", std::to_string(clipboardText().size()));
    benchmark::AddCustomContext("document RTF bytes", std::to_string(documentRtf().size()));
    benchmark::AddCustomContext("label characters", std::to_string(sizes().labelCharacters));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
