// What a person waits for in the editor with a huge document: pasting 20 MB (230,000 lines), typing one
// key into it, and copying all of it. Each figure is read against a baseline measured in the same run:
// the same paste into Qt's own lazily laid-out QPlainTextEdit.

#include "editor_window/rich_text_box.h"

#include <QApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int Lines = 230000;

const QString &largeText()
{
    static const QString text = [] {
        QString result;
        for (int line = 0; line < Lines; ++line)
            result += QStringLiteral("Zeile %1: Grüße aus dem Tastenbrett, mit Umlauten äöü und etwas mehr Text.\r\n")
                          .arg(line);
        return result;
    }();
    return text;
}

// Waits until the widget has laid out and painted what it shows, as the user would.
template<typename Editor> void settle(Editor &editor)
{
    QCoreApplication::processEvents();
    editor.viewport()->repaint();
    benchmark::DoNotOptimize(editor.verticalScrollBar()->maximum());
}

template<typename Editor> void showEditor(Editor &editor)
{
    editor.resize(484, 264);
    editor.show();
    settle(editor);
}

// One paste of the whole text into a fresh, visible editor, until it shows the result.
template<typename Editor, void (*paste)(Editor &, const QString &)> void pasteInto(benchmark::State &state)
{
    for (auto _ : state) {
        Editor editor;
        showEditor(editor);
        paste(editor, largeText());
        settle(editor);
        state.PauseTiming();
        editor.clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * largeText().size() * 2);
}

template<typename Editor> void insertPlainText(Editor &editor, const QString &text)
{
    editor.insertPlainText(text);
}

// "Einfügen" and Ctrl+V both end in SelText.
void setSelText(RichTextBox &editor, const QString &text)
{
    editor.setSelText(text);
}

void pasteIntoPlainTextEdit(benchmark::State &state)
{
    pasteInto<QPlainTextEdit, insertPlainText<QPlainTextEdit>>(state);
}

void pasteIntoTextEdit(benchmark::State &state)
{
    pasteInto<QTextEdit, insertPlainText<QTextEdit>>(state);
}

void pasteIntoRichTextBox(benchmark::State &state)
{
    pasteInto<RichTextBox, setSelText>(state);
}

void typeKeyIntoLargeDocument(benchmark::State &state)
{
    RichTextBox editor;
    showEditor(editor);
    editor.setSelText(largeText());
    editor.setSelStart(Lines * 40);
    settle(editor);
    for (auto _ : state) {
        editor.setSelRtf(QStringLiteral("q"));
        settle(editor);
    }
}

void copyLargeDocument(benchmark::State &state)
{
    RichTextBox editor;
    showEditor(editor);
    editor.setSelText(largeText());
    editor.selectAll();
    settle(editor);
    for (auto _ : state) {
        std::unique_ptr<QMimeData> data(editor.createMimeData());
        benchmark::DoNotOptimize(data->data(QStringLiteral("text/rtf")).size());
    }
}

} // namespace

BENCHMARK(pasteIntoPlainTextEdit)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(pasteIntoRichTextBox)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(pasteIntoTextEdit)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(typeKeyIntoLargeDocument)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(copyLargeDocument)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
