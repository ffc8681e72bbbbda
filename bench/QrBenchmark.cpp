// The encoder against libqrencode, the common C encoder, on the same texts: the 14 bytes of
// version 1, a 500-byte share code (version 17), and the two version 40 symbols at M and L.
// Both score all eight masks. After the table comes our time as a share of libqrencode's.
#include "qr/Encoder.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <qrencode.h>
#include <random>
#include <string>
#include <vector>

namespace {

const int Lengths[] = {14, 500, 2331, 2953};

std::vector<std::uint8_t> Text(long length) {
    std::mt19937 random(static_cast<unsigned>(length));
    std::vector<std::uint8_t> text(length);
    for (std::uint8_t& byte : text) {
        byte = static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 255)(random));
    }
    return text;
}

void Ours(benchmark::State& state) {
    const std::vector<std::uint8_t> text = Text(state.range(0));
    std::vector<std::uint8_t> out(QrMaxSide * QrMaxSide);
    for (auto _ : state) {
        benchmark::DoNotOptimize(QrEncode(text.data(), static_cast<long>(text.size()), out.data()));
        benchmark::ClobberMemory();
    }
}

void Libqrencode(benchmark::State& state) {
    const std::vector<std::uint8_t> text = Text(state.range(0));
    // The same choice as ours: level M, level L where M cannot hold the text.
    const QRecLevel level = text.size() > 2331 ? QR_ECLEVEL_L : QR_ECLEVEL_M;
    for (auto _ : state) {
        QRcode* code = QRcode_encodeData(static_cast<int>(text.size()), text.data(), 0, level);
        if (!code) {
            state.SkipWithError("libqrencode encoded nothing");
            break;
        }
        benchmark::DoNotOptimize(code->data);
        QRcode_free(code);
    }
}

// Prints the runs as usual and keeps each one's CPU time per call, by name.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            times[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedCPUTime();
        }
    }
};

} // namespace

BENCHMARK(Ours)->Arg(14)->Arg(500)->Arg(2331)->Arg(2953)->Unit(benchmark::kMicrosecond);
BENCHMARK(Libqrencode)->Arg(14)->Arg(500)->Arg(2331)->Arg(2953)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%8s %12s %14s %8s\n", "bytes", "ours (us)", "libqrencode", "ratio");
    for (const int length : Lengths) {
        const std::string arg = std::to_string(length);
        const auto ours = reporter.times.find("Ours/" + arg);
        const auto theirs = reporter.times.find("Libqrencode/" + arg);
        if (ours == reporter.times.end() || theirs == reporter.times.end()) continue;
        std::printf("%8d %12.1f %14.1f %8.3f\n", length, ours->second, theirs->second,
                    ours->second / theirs->second);
    }
    benchmark::Shutdown();
    return 0;
}
