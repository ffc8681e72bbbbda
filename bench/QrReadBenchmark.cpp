// Reading a share code the way the scanner does (ZXing-C++, QR only, trying harder): camera
// frames of 640 x 480 and 1280 x 720 with a 300-byte share code filling about half their height,
// the same frame without a code (what most frames are while the phone is aimed), and a 12
// megapixel photo opened as a picture file. A frame reading slower than the camera's frame rate
// only means frames are dropped in between.
#include "qr/Encoder.h"
#include "adapters/zxing/Reader.h"

#include <benchmark/benchmark.h>
#include <random>
#include <string>
#include <vector>

namespace {

const std::string Code = "KS1:" + std::string(R"({"a":"AA:BB:CC:DD:EE:FF","n":"Garage",)") +
                         R"("k":"4711000","h":"City bike","t":"bike","d":[["Colour","Red"],)" +
                         R"(["Frame","Aluminium, 54 cm"],["Battery","36 V, 13 Ah"],)" +
                         R"(["Bought","March, second hand"],["Lock","Ring lock, key 2"],)" +
                         R"(["Notes","Front light loose; back tyre new in May"]]})";

// A grey, slightly noisy picture, with the code in its middle when `withCode`.
QrLuminance Picture(int width, int height, bool withCode) {
    std::mt19937 random(7);
    QrLuminance picture{width, height, width, {}};
    picture.pixels.resize(static_cast<std::size_t>(width) * height);
    for (std::uint8_t& pixel : picture.pixels)
        pixel = static_cast<std::uint8_t>(std::uniform_int_distribution<int>(90, 150)(random));
    if (!withCode) return picture;

    std::vector<std::uint8_t> matrix(QrMaxSide * QrMaxSide);
    const int side = QrEncode(reinterpret_cast<const std::uint8_t*>(Code.data()),
                              static_cast<long>(Code.size()), matrix.data());
    const int module = height / 2 / (side + 8);
    const int extent = module * (side + 8);
    const int left = (width - extent) / 2;
    const int top = (height - extent) / 2;
    for (int y = 0; y < extent; ++y)
        for (int x = 0; x < extent; ++x) {
            const int row = y / module - 4;
            const int col = x / module - 4;
            const bool dark = row >= 0 && row < side && col >= 0 && col < side &&
                              matrix[static_cast<std::size_t>(row) * side + col];
            picture.pixels[static_cast<std::size_t>(top + y) * width + left + x] = dark ? 30 : 220;
        }
    return picture;
}

void Read(benchmark::State& state, int width, int height, bool withCode) {
    const QrLuminance picture = Picture(width, height, withCode);
    if ((QrRead(picture).size() == 1) != withCode) {
        state.SkipWithError("the picture did not read as expected");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(QrRead(picture));
}

} // namespace

BENCHMARK_CAPTURE(Read, Frame640x480, 640, 480, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, Frame1280x720, 1280, 720, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, Frame1280x720WithoutCode, 1280, 720, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, Photo4000x3000, 4000, 3000, true)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
