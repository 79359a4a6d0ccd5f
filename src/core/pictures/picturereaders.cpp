/*
 * Tells a picture file's kind by its opening bytes and hands it to the matching reader, and holds
 * the sizes each reader finds to the BMP reader's limits.
 */
#include "core/pictures/picturereaders.h"

#include "core/bitmap/bmpcodec.h"

#include <algorithm>
#include <array>
#include <string>

namespace tessaly {
namespace {

bool StartsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> signature) {
    return bytes.size() >= signature.size() &&
           std::equal(signature.begin(), signature.end(), bytes.begin());
}

constexpr std::array<std::uint8_t, 2> BmpSignature{'B', 'M'};
constexpr std::array<std::uint8_t, 8> PngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<std::uint8_t, 3> JpegSignature{0xFF, 0xD8, 0xFF};

} // namespace

void CheckPictureSize(std::int64_t width, std::int64_t height) {
    // The product is evaluated only once both sides are positive and within MaxBitmapSide; zero or
    // negative sides are refused.
    const bool sidesOk =
        width > 0 && height > 0 && width <= MaxBitmapSide && height <= MaxBitmapSide;
    if (!sidesOk || width * height > MaxBitmapPixels) {
        RefuseBitmap("a size of " + std::to_string(width) + " x " + std::to_string(height) +
                     " pixels is not supported");
    }
}

std::optional<RgbaPicture> DecodeKnownPicture(std::span<const std::uint8_t> bytes) {
    // The order of the tests does not matter: the three signatures already differ in their first
    // byte.
    if (StartsWith(bytes, BmpSignature)) {
        return DecodeAnyBmp(bytes);
    }
    if (StartsWith(bytes, PngSignature)) {
        return DecodePng(bytes);
    }
    if (StartsWith(bytes, JpegSignature)) {
        return DecodeJpeg(bytes);
    }
    // Unrecognised bytes, including a file shorter than every signature, give none rather than an
    // error.
    return std::nullopt;
}

} // namespace tessaly
