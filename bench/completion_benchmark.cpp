// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What "Vorschläge" costs: the update of the suggestions after a click, with the whole word table and a
// document of a megabyte in German words (the table's own, in a random mix), and "Einfügen" of 20 MB of
// such text with the suggestions on against off, until painted. Rows "suggest/ours" (the update alone;
// its baseline is a key click with the suggestions off; "suggest/compound" the same for a long word
// that only compounds complete, "suggest/common" after the most common word), "pasteSuggesting/ours" and its baseline.
// In one paragraph of a megabyte: "countPortion/ours", the longest the counting holds the program up at a
// time while it catches up with such a paste, and "clickSuggestingParagraph/ours", a key click typing into
// it with the suggestions on, against the same click with them off.
//
//   completion_benchmark [--megabyte=N] [Google Benchmark flags]

#include "support/program.h"

#include "assist/completion/document_word_tracker.h"
#include "assist/completion/word_completion.h"
#include "core/words/mapped_word_table.h"

#include <QApplication>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace {

qsizetype Megabyte = 1'000'000;

const WordTable &table()
{
    static const MappedWordTable mapped(QStringLiteral(TASTENBRETT_WORD_TABLE));
    return mapped.table();
}

/// Words of the table in lines of about 80 characters, frequent words more often, as in text.
QString germanText(qsizetype size)
{
    QRandomGenerator random(17);
    QString text;
    text.reserve(size + 100);
    qsizetype lineStart = 0;
    while (text.size() < size) {
        // Squaring favours the low ids less than frequency would, but gives a vocabulary of many thousands.
        const double place = random.generateDouble();
        text += table().spelling(quint32(place * place * table().wordCount()));
        if (text.size() - lineStart > 80) {
            text += u'\n';
            lineStart = text.size();
        } else {
            text += u' ';
        }
    }
    return text;
}

void settle(Program &program)
{
    QCoreApplication::processEvents();
    program.editor().viewport()->repaint();
    program.keys().repaint();
}

void switchOn(Program &program)
{
    program.keys().wordCompletion()->setWordTable(&table());
    program.keys().suggestionsButton()->click();
}

/// One update of the suggestions: a word being written in the middle of a megabyte, all of it counted.
void suggest(benchmark::State &state, const QString &typed)
{
    Program program;
    program.editor().setPlainText(germanText(Megabyte));
    switchOn(program);
    while (!program.keys().wordCompletion()->tracker()->catchUp(Megabyte)) {
    }
    program.editor().setSelStart(program.editor().textLength() / 2);
    program.editor().setSelText(typed);
    for (auto _ : state)
        program.keys().wordCompletion()->refresh();
}

/// A key click typing into that document with the suggestions off, for scale.
void suggestBaseline(benchmark::State &state)
{
    Program program;
    program.editor().setPlainText(germanText(Megabyte));
    program.editor().setSelStart(program.editor().textLength() / 2);
    settle(program);
    for (auto _ : state) {
        program.click(0);
        settle(program);
    }
}

/// One paragraph of a megabyte in German words.
QString germanParagraph(qsizetype size)
{
    QString text = germanText(size);
    text.replace(u'\n', u' ');
    return text;
}

/// Each step of counting a pasted paragraph of a megabyte, as the program takes them while it waits.
void countPortion(benchmark::State &state)
{
    Program program;
    switchOn(program);
    program.editor().setSelText(germanParagraph(Megabyte));
    DocumentWordTracker &tracker = *program.keys().wordCompletion()->tracker();
    for (auto _ : state) {
        if (tracker.catchUp(DocumentWordTracker::PortionCharacters)) {
            state.PauseTiming();
            program.editor().setPlainText(QString());
            program.editor().setSelText(germanParagraph(Megabyte));
            state.ResumeTiming();
        }
    }
}

/// A key click typing into the middle of a paragraph of a megabyte, counted whole, until painted.
void clickSuggestingParagraph(benchmark::State &state, bool suggesting)
{
    Program program;
    if (suggesting)
        switchOn(program);
    program.editor().setPlainText(germanParagraph(Megabyte));
    if (suggesting) {
        while (!program.keys().wordCompletion()->tracker()->catchUp(Megabyte)) {
        }
    }
    program.editor().setSelStart(program.editor().textLength() / 2);
    settle(program);
    for (auto _ : state) {
        program.click(0);
        settle(program);
    }
}

void paste(benchmark::State &state, bool suggesting)
{
    const QString text = germanText(20 * Megabyte);
    for (auto _ : state) {
        state.PauseTiming();
        {
            Program program;
            if (suggesting)
                switchOn(program);
            program.clipboard.setText(text);
            settle(program);
            state.ResumeTiming();
            program.keys().pasteButton()->click();
            settle(program);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK_CAPTURE(suggest, ours, QStringLiteral(" Ver"))
    ->Name("suggest/ours")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);
// A long word no entry begins with: every way to split it into a compound is tried.
BENCHMARK_CAPTURE(suggest, compound, QStringLiteral(" Gartenzaunpfostenkappenschr"))
    ->Name("suggest/compound")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);
// After the most common word, whose thousand followers in the table are all weighed.
BENCHMARK_CAPTURE(suggest, common, QStringLiteral(" die V"))
    ->Name("suggest/common")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);
BENCHMARK(suggestBaseline)->Name("suggest/baseline")->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(countPortion)->Name("countPortion/ours")->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK_CAPTURE(clickSuggestingParagraph, ours, true)
    ->Name("clickSuggestingParagraph/ours")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(clickSuggestingParagraph, baseline, false)
    ->Name("clickSuggestingParagraph/baseline")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(paste, ours, true)->Name("pasteSuggesting/ours")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(paste, baseline, false)
    ->Name("pasteSuggesting/baseline")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (int index = 1; index < argc; ++index) {
        if (std::strncmp(argv[index], "--megabyte=", 11) == 0) {
            Megabyte = std::atoll(argv[index] + 11);
            std::memmove(argv + index, argv + index + 1, sizeof(char *) * size_t(argc - index));
            --argc;
            --index;
        }
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
