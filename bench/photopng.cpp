// Writes a photo-like 1024x768 PNG to the path given: smooth gradients and soft shapes
// with a little grain, the same bytes at every run (the grain is a hash of the position).
#include "core/base/wholefile.h"
#include "core/preview/pngencoder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int Width = 1024;
constexpr int Height = 768;

// Grain of -8 to 7 from the position alone.
int Grain(int x, int y, int channel) {
    // Unsigned, so that the products wrap instead of overflowing.
    std::uint32_t h = std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u ^
                      std::uint32_t(channel) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<int>(h & 15) - 8;
}

std::uint8_t Level(double value, int x, int y, int channel) {
    return static_cast<std::uint8_t>(
        std::clamp(static_cast<int>(value) + Grain(x, y, channel), 0, 255));
}

tessaly::Rgb Pixel(int x, int y) {
    const double u = double(x) / Width;
    const double v = double(y) / Height;
    const double sky = 1.0 - v;
    const double sun = std::exp(-((u - 0.7) * (u - 0.7) + (v - 0.3) * (v - 0.3)) * 18.0);
    const double hills = 0.5 + 0.5 * std::sin(u * 9.0 + std::sin(v * 5.0) * 2.0);
    const double ground = v > 0.55 + 0.08 * std::sin(u * 7.0) ? 1.0 : 0.0;
    const double red = 40 + 120 * sky + 180 * sun + ground * (60 * hills - 30);
    const double green = 60 + 90 * sky + 140 * sun + ground * (90 * hills + 20 - 60 * sky);
    const double blue = 90 + 150 * sky + 40 * sun - ground * (110 * (1 - hills) + 40);
    return {Level(red, x, y, 0), Level(green, x, y, 1), Level(blue, x, y, 2)};
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: tessaly_photopng OUT.png\n", stderr);
        return 2;
    }
    tessaly::RgbImage image = tessaly::RgbImage::Filled(Width, Height, {});
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            image.Set(x, y, Pixel(x, y));
        }
    }
    tessaly::WriteFileAtomically(argv[1], tessaly::EncodePng(image));
    return 0;
}
