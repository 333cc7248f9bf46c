/*
 * Times reading RTF into a QTextDocument through the RTF reader and writing it back out through
 * the RTF writer, with Qt's own setPlainText as the baseline. Two generated inputs are each built
 * once and then shared by a read benchmark and a write benchmark. The baseline text comes from
 * reading the basic input, so all three work on the same characters. Each benchmark runs exactly
 * three iterations, reported in milliseconds with bytes processed. main creates a QGuiApplication
 * on the offscreen platform before any benchmark runs.
 */
#include "core/rtf/rtf_reader.h"
#include "core/rtf/rtf_writer.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Each line becomes one paragraph, so both inputs hold this many paragraphs.
constexpr int Lines = 230000;

// About 20 MB of RTF: every line a paragraph with a few formatted runs and text outside ASCII.
const QByteArray &largeRtf()
{
    // The static is built on the first call only. Each benchmark calls it before its timed loop,
    // so building the input is never timed.
    static const QByteArray rtf = [] {
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}}"
                         "{\\colortbl;\\red255\\green0\\blue0;}\n";
        for (int line = 0; line < Lines; ++line) {
            out += "Line " + QByteArray::number(line) +
                   ": {\\b bold} {\\i\\cf1 red italic} {\\f1\\fs20 mono} Gr\\'fc\\'dfe \\u1055?\\u1088? "
                   "plain text\\par\n";
        }
        out += '}';
        return out;
    }();
    return rtf;
}

// As many lines, each full of the formats that need more than a property of Qt's: raised text takes the
// font's metrics, underline kinds, double strike-through and backgrounds travel in user properties.
const QByteArray &largeRtfWithEffects()
{
    static const QByteArray rtf = [] {
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                         "{\\colortbl;\\red255\\green0\\blue0;\\red255\\green255\\blue0;}\n";
        for (int line = 0; line < Lines; ++line) {
            out += "Line " + QByteArray::number(line) +
                   ": H{\\sub 2}O x{\\super 3} {\\up6 up}{\\dn4 down} {\\highlight2 marked} {\\uldb double} "
                   "{\\striked1 struck} {\\scaps Small} {\\expndtw20 wide} {\\caps\\chcbpat1 shaded}\\par\n";
        }
        out += '}';
        return out;
    }();
    return rtf;
}

// Read from largeRtf, so the baseline puts in exactly the text that the RTF reader produces.
const QString &largePlainText()
{
    static const QString text = [] {
        QTextDocument document;
        QTextCursor cursor(&document);
        Rtf::insertDocument(cursor, largeRtf());
        return document.toPlainText();
    }();
    return text;
}

// The baseline: Qt's own cost of putting the same text into a document.
void setPlainText(benchmark::State &state)
{
    const QString &text = largePlainText();
    for (auto _ : state) {
        QTextDocument document;
        document.setPlainText(text);
        benchmark::DoNotOptimize(document.characterCount());
    }
    // QString size counts UTF-16 code units of two bytes each, so this reports the text's size in
    // memory per iteration.
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}

void readRtf(benchmark::State &state, const QByteArray &(*source)())
{
    const QByteArray &rtf = source();
    for (auto _ : state) {
        QTextDocument document;
        QTextCursor cursor(&document);
        Rtf::insertDocument(cursor, rtf);
        benchmark::DoNotOptimize(document.characterCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}

// The document is read once, outside the loop, so only writeDocument is timed.
void writeRtf(benchmark::State &state, const QByteArray &(*source)())
{
    QTextDocument document;
    QTextCursor cursor(&document);
    Rtf::insertDocument(cursor, source());
    qint64 written = 0;
    for (auto _ : state) {
        // Writes the whole range, from position 0 to characterCount.
        const QByteArray rtf = Rtf::writeDocument(document, 0, document.characterCount());
        written += rtf.size();
        benchmark::DoNotOptimize(rtf.data());
    }
    // Sums the real output sizes, since these are only known after writing.
    state.SetBytesProcessed(written);
}

} // namespace

// A fixed three iterations keeps the run short on inputs this large.
BENCHMARK(setPlainText)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(readRtf, basic_formats, largeRtf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(writeRtf, basic_formats, largeRtf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(readRtf, every_effect, largeRtfWithEffects)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(writeRtf, every_effect, largeRtfWithEffects)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    // The last argument 0 keeps a platform the caller has already set.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
