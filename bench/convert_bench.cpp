// Converting the largest picture a slot takes in, 4096x4096 pixels with every 24-bit
// colour once, into the room palette, as Load picture converts a picture drawn elsewhere.
#include "core/pictures/paletteconversion.h"

#include <benchmark/benchmark.h>

namespace tessaly {
namespace {

const RgbaPicture& AllColours() {
    static const RgbaPicture picture = [] {
        RgbaPicture out = RgbaPicture::Transparent(4096, 4096);
        for (std::size_t i = 0; i < std::size_t{1} << 24; ++i) {
            out.rgba[i * 4] = static_cast<std::uint8_t>(i >> 16);
            out.rgba[i * 4 + 1] = static_cast<std::uint8_t>(i >> 8);
            out.rgba[i * 4 + 2] = static_cast<std::uint8_t>(i);
            out.rgba[i * 4 + 3] = 255;
        }
        return out;
    }();
    return picture;
}

void BM_ConvertAllColours(benchmark::State& state, bool dither) {
    const RgbaPicture& source = AllColours();
    const std::vector<Rgb> room(RoomPalette().begin(), RoomPalette().end());
    for (auto _ : state) {
        benchmark::DoNotOptimize(ConvertToTable(source, room, dither));
    }
}
BENCHMARK_CAPTURE(BM_ConvertAllColours, plain, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertAllColours, dithered, true)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessaly
