// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

// How long the program takes to answer again after each hostile input of the hostile-input table
// (tests/key_window/tst_hostile_input.cpp): the time from the click until the program has done the
// work, shown the result, and typed and shown one more key click. Both windows are shown; the clipboard
// and the font dialog are the tests' fakes. Each figure is read against a baseline measured in the same
// run: one key click typing one character into an empty document, shown. The rows are named
// "hostileNN/ours" and the baseline "hostile/baseline", as bench/run pairs them.
//
//   hostile_input_benchmark [--megabyte=N] [Google Benchmark flags]   (N characters make a "megabyte")

#include "support/program.h"

#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

qsizetype Megabyte = 1'000'000;

QString lines(qsizetype size)
{
    QString text;
    text.reserve(size + 100);
    for (int line = 0; text.size() < size; ++line)
        text +=
            QStringLiteral("Zeile %1: Grüße aus dem Tastenbrett, mit Umlauten äöü und etwas mehr Text.\r\n").arg(line);
    return text;
}

QString words(qsizetype size)
{
    QString text;
    text.reserve(size + 10);
    while (text.size() < size)
        text += QStringLiteral("Grüße aus ");
    return text;
}

const QString &hundredMegabytesOfLines()
{
    static const QString text = lines(100 * Megabyte);
    return text;
}

// Waits until both windows have laid out and painted what they show, as the person would.
void settle(Program &program)
{
    QCoreApplication::processEvents();
    program.editor().viewport()->repaint();
    program.keys().repaint();
    benchmark::DoNotOptimize(program.editor().verticalScrollBar()->maximum());
}

struct Row
{
    const char *name;
    std::function<void(Program &)> prepare;
    std::function<void(Program &)> act;
};

void relabel(Program &program, int key, const QString &label)
{
    program.reassign(label);
    program.click(key);
}

void paste(Program &program)
{
    program.keys().pasteButton()->click();
}

void typeKey40(Program &program)
{
    program.click(40);
}

// One person's click on the hostile input, until the program answers again.
void measure(benchmark::State &state, const Row &row)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto program = std::make_unique<Program>();
            row.prepare(*program);
            settle(*program);
            state.ResumeTiming();
            row.act(*program);
            settle(*program);
            program->click(0);
            settle(*program);
            state.PauseTiming();
            benchmark::DoNotOptimize(program->editor().document()->characterCount());
        }
        state.ResumeTiming();
    }
}

const QList<Row> &rows()
{
    static const QList<Row> table = {
        {"baseline: one key click", [](Program &) {},
         [](Program &) {
         }},
        {"clipboard text of 100 MB in lines",
         [](Program &program) { program.clipboard.setText(hundredMegabytesOfLines()); }, paste},
        {"clipboard text of 10 MB in one paragraph",
         [](Program &program) { program.clipboard.setText(words(10 * Megabyte)); }, paste},
        {"clipboard text of 1 MB without a space",
         [](Program &program) { program.clipboard.setText(QString(Megabyte, u'x')); }, paste},
        {"clipboard text with NUL",
         [](Program &program) { program.clipboard.setText(QStringLiteral("a") + QChar(0) + QStringLiteral("b")); },
         paste},
        {"clipboard text with lone surrogates",
         [](Program &program) {
             program.clipboard.setText(QStringLiteral("x") + QChar(char16_t(0xD800)) + u'y' + QChar(char16_t(0xDC00)));
         },
         paste},
        {"clipboard text with only CR line ends",
         [](Program &program) { program.clipboard.setText(QStringLiteral("eins\rzwei\r").repeated(10000)); }, paste},
        {"label of 1 MB in words", [](Program &program) { relabel(program, 40, words(Megabyte)); }, typeKey40},
        {"label of 1 MB without a space", [](Program &program) { relabel(program, 40, QString(Megabyte, u'x')); },
         typeKey40},
        {"Shift over 51 labels of 1 MB",
         [](Program &program) {
             const QString label = words(Megabyte);
             for (int key = 0; key < KeyTable::KeyCount; ++key)
                 relabel(program, key, label);
         },
         [](Program &program) {
             program.keys().shiftButton()->click();
         }},
        {"RTF label a million groups deep",
         [](Program &program) {
             relabel(program, 40, QStringLiteral("{\\rtf1 a") + QString(Megabyte, u'{') + QStringLiteral("b"));
         },
         typeKey40},
        {"RTF label with \\bin past the end",
         [](Program &program) { relabel(program, 40, QStringLiteral("{\\rtf1 a\\bin999999999 bcd}")); }, typeKey40},
        {"RTF label with \\u out of range",
         [](Program &program) { relabel(program, 40, QStringLiteral("{\\rtf1 \\u99999999?a\\u-99999?b}")); },
         typeKey40},
        {"RTF label with huge \\fs and font index",
         [](Program &program) {
             relabel(program, 40, QStringLiteral("{\\rtf1{\\fonttbl{\\f0 A;}}\\fs2147483647\\f2147483647 x}"));
         },
         typeKey40},
        {"RTF label with fields naming files and URLs",
         [](Program &program) {
             relabel(program, 40,
                     QStringLiteral("{\\rtf1 {\\field{\\*\\fldinst INCLUDEPICTURE \"file:///etc/passwd\"}{\\fldrslt a}}"
                                    "{\\field{\\*\\fldinst HYPERLINK \"https://example.org/\"}{\\fldrslt b}}}"));
         },
         typeKey40},
        {"RTF label with objects and pictures",
         [](Program &program) {
             relabel(program, 40,
                     QStringLiteral(
                         "{\\rtf1 a{\\pict\\pngblip 89504e47}b{\\object\\objemb{\\*\\objdata 01}{\\result c}}}"));
         },
         typeKey40},
    };
    return table;
}

} // namespace

int main(int argc, char **argv)
{
    // Our own flag out of the arguments; Google Benchmark rejects flags it does not know.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--megabyte=", 11) == 0)
            Megabyte = std::atoll(argv[i] + 11);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    for (qsizetype index = 0; index < rows().size(); ++index) {
        const QByteArray name = index == 0 ? QByteArrayLiteral("hostile/baseline")
                                           : "hostile" + QByteArray::number(index).rightJustified(2, '0') + "/ours";
        benchmark::RegisterBenchmark(name.constData(), measure, rows().at(index))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
