// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

// How long the program takes to answer again after each hostile input of the table that
// tst_hostile_input checks (tests/support/hostile_inputs.cpp): the time from the click until the program
// has done the work, shown the result, and typed and shown one more key click. Both windows are shown; the
// clipboard and the font dialog are the tests' fakes. Each figure is read against a baseline measured in
// the same run: one key click typing one character into an empty document, shown. The rows are named
// "hostileNN/ours" after the table's benchmark ids and the baseline "hostile/baseline", as bench/run pairs
// them.
//
//   hostile_input_benchmark [--megabyte=N] [Google Benchmark flags]   (N characters make a "megabyte")

#include "support/hostile_inputs.h"
#include "support/program.h"

#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace {

qsizetype Megabyte = 1'000'000;

// Waits until both windows have laid out and painted what they show, as the person would.
void settle(Program &program)
{
    QCoreApplication::processEvents();
    program.editor().viewport()->repaint();
    program.keys().repaint();
    benchmark::DoNotOptimize(program.editor().verticalScrollBar()->maximum());
}

// One person's click on the hostile input, until the program answers again; without an input, the
// baseline: only the one key click.
void measure(benchmark::State &state, const HostileInputs::Row *row)
{
    const HostileInputs::Input input = row ? row->make(Megabyte) : HostileInputs::Input{};
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto program = std::make_unique<Program>();
            if (row)
                HostileInputs::prepare(*program, input);
            settle(*program);
            state.ResumeTiming();
            if (row)
                HostileInputs::act(*program, input);
            settle(*program);
            program->click(0);
            settle(*program);
            state.PauseTiming();
            benchmark::DoNotOptimize(program->editor().document()->characterCount());
        }
        state.ResumeTiming();
    }
}

void registerBenchmark(const QByteArray &name, const HostileInputs::Row *row)
{
    benchmark::RegisterBenchmark(name.constData(), measure, row)->Unit(benchmark::kMillisecond)->Iterations(1);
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
    registerBenchmark("hostile/baseline", nullptr);
    for (const HostileInputs::Row &row : HostileInputs::rows()) {
        if (row.benchmarkId)
            registerBenchmark(QByteArray(row.benchmarkId) + "/ours", &row);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
