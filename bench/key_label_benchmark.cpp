// What giving a key a huge RTF label costs beyond the label itself: the key names itself for screen
// readers after the text the label types. Read against a baseline measured in the same run: typing that
// label once into the editor.

#include "editor_window/rich_text_box.h"
#include "key_window/key_button.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// About 5 MB of RTF.
const QString &hugeRtfLabel()
{
    static const QString label = [] {
        QString result = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}");
        for (int line = 0; line < 100000; ++line)
            result += QStringLiteral("{\\b Zeile %1} mit Umlauten \\'e4\\'f6\\'fc\\par ").arg(line);
        return result + u'}';
    }();
    return label;
}

void typeHugeRtfLabel(benchmark::State &state)
{
    RichTextBox editor;
    for (auto _ : state) {
        editor.setSelRtf(hugeRtfLabel());
        state.PauseTiming();
        editor.clear();
        state.ResumeTiming();
    }
}

void relabelKeyWithHugeRtfLabel(benchmark::State &state)
{
    KeyButton key;
    for (auto _ : state) {
        key.setLabel(hugeRtfLabel());
        state.PauseTiming();
        key.setLabel(QStringLiteral("q"));
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(key.accessibleName().size());
}

} // namespace

BENCHMARK(typeHugeRtfLabel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(relabelKeyWithHugeRtfLabel)->Unit(benchmark::kMillisecond)->Iterations(20);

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
