// Prints the mean colour error of a conversion: the mean Euclidean distance in RGB between
// the pixels of the source picture and those of the converted one (BMP, PNG or JPEG each,
// the same size), what the conversion rows of bench/compare print beside the time.
#include "core/base/wholefile.h"
#include "core/pictures/picturereaders.h"

#include <cmath>
#include <cstdio>

namespace {

tessaly::RgbaPicture Read(const char* path) {
    std::optional<tessaly::RgbaPicture> picture =
        tessaly::DecodeKnownPicture(tessaly::ReadWholeFile(path));
    if (!picture) {
        std::fprintf(stderr, "tessaly_colourerror: %s: not a BMP, PNG or JPEG file\n", path);
        std::exit(2);
    }
    return std::move(*picture);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fputs("usage: tessaly_colourerror SOURCE CONVERTED\n", stderr);
        return 2;
    }
    const tessaly::RgbaPicture source = Read(argv[1]);
    const tessaly::RgbaPicture converted = Read(argv[2]);
    if (source.width != converted.width || source.height != converted.height) {
        std::fputs("tessaly_colourerror: the pictures differ in size\n", stderr);
        return 2;
    }
    double sum = 0;
    for (std::size_t at = 0; at < source.rgba.size(); at += 4) {
        double squares = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            const double d = double(source.rgba[at + k]) - double(converted.rgba[at + k]);
            squares += d * d;
        }
        sum += std::sqrt(squares);
    }
    std::printf("%.3f\n", sum / double(source.rgba.size() / 4));
    return 0;
}
