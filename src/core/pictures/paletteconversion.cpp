/*
 * Turns RGBA pictures into slot pictures: 8-bit pictures indexed into a colour table, or 1-bit
 * masks chosen by lightness. ConvertForSlot picks the path from the slot. ConvertToTable maps each
 * pixel, laid over black, to its nearest table entry. When dithering, it spreads Floyd-Steinberg
 * error through DitherError while DitherChoice keeps dithered pixels off black. RowProgress lets a
 * caller follow or cancel a long conversion. SplitByAlpha works the other way, splitting an RGBA
 * picture into colour and mask by alpha.
 */
#include "core/pictures/paletteconversion.h"

#include "core/base/datafiles.h"
#include "core/bitmap/bmpcodec.h"
#include "core/pictures/partwithmask.h"
#include "core/pictures/picturereaders.h"
#include "core/slots/nearestcolour.h"

#include <algorithm>
#include <array>

namespace tessaly {
namespace {

bool IsLetter(PartSlot slot) {
    return slot == Slot::Letter1 || slot == Slot::Letter2 || slot == Slot::Letter3;
}

std::uint8_t Over(std::uint8_t value, std::uint8_t alpha, std::uint8_t ground) {
    // Alpha blend with rounding: value 200 at alpha 128 over ground 0 gives (25600 + 127) / 255 =
    // 100.
    return static_cast<std::uint8_t>((value * alpha + ground * (255 - alpha) + 127) / 255);
}

Rgb LaidOver(const std::uint8_t* rgba, std::uint8_t ground) {
    return {Over(rgba[0], rgba[3], ground), Over(rgba[1], rgba[3], ground),
            Over(rgba[2], rgba[3], ground)};
}

// Tells the progress every few rows, about every 64 Ki pixels, and stops when it says so.
class RowProgress {
  public:
    RowProgress(const ConversionProgress& progress, const RgbaPicture& source)
        : progress_(progress), rows_(source.height),
          step_(std::max(1, (1 << 16) / std::max(1, source.width))) {}
    void Row(int y) const {
        if (progress_ && y % step_ == 0 && !progress_(y, rows_)) {
            throw ConversionCancelled();
        }
    }

  private:
    const ConversionProgress& progress_;
    int rows_;
    int step_;
};

// Floyd-Steinberg error, in sixteenths, for the row being converted and the next one;
// one column of margin on either side.
class DitherError {
  public:
    // Column x is stored at x + 1, so x - 1 and x + 1 stay in bounds at both edges.
    explicit DitherError(int width) : now_((width + 2) * 3), next_((width + 2) * 3) {}

    // Adds this row's accumulated error at x, divided by 16, and clamps the result to 0..255.
    Rgb Wanted(Rgb c, int x) const {
        const auto level = [&](int value, int k) {
            return static_cast<std::uint8_t>(
                std::clamp(value + now_[(x + 1) * 3 + k] / 16, 0, 255));
        };
        return {level(c.red, 0), level(c.green, 1), level(c.blue, 2)};
    }
    // Weights 7, 3, 5 and 1 (summing to 16) go right on this row, then below-left, below and
    // below-right on the next. Each index is shifted by the one-column margin.
    void Spread(Rgb wanted, Rgb got, int x) {
        const std::array<int, 3> error{wanted.red - got.red, wanted.green - got.green,
                                       wanted.blue - got.blue};
        for (int k = 0; k < 3; ++k) {
            now_[(x + 2) * 3 + k] += 7 * error[k];
            next_[x * 3 + k] += 3 * error[k];
            next_[(x + 1) * 3 + k] += 5 * error[k];
            next_[(x + 2) * 3 + k] += error[k];
        }
    }
    // The next row's errors become the current ones, and the new next row starts at zero.
    void NextRow() {
        now_.swap(next_);
        std::fill(next_.begin(), next_.end(), 0);
    }

  private:
    std::vector<int> now_;
    std::vector<int> next_;
};

// The nearest entry to an error-adjusted colour, which may be black only where the source
// colour's own nearest entry is black: black is a part's see-through colour, and the
// dither must not punch holes into a dark picture. Searches the entries that are not black
// for the others, keeping their indices in the table.
class DitherChoice {
  public:
    explicit DitherChoice(const std::vector<Rgb>& table) {
        // Only the first 256 entries are considered, since indices are 8-bit.
        for (std::size_t i = 0; i < table.size() && i < 256; ++i) {
            if (table[i] != Rgb{}) {
                notBlack_.push_back(table[i]);
                indices_.push_back(static_cast<std::uint8_t>(i));
            }
        }
        if (!notBlack_.empty()) {
            search_.emplace(notBlack_);
        }
    }
    std::uint8_t operator()(NearestColourSearch& nearest, const std::vector<Rgb>& table, Rgb wanted,
                            bool sourceIsBlack) {
        const std::uint8_t index = nearest(wanted);
        // The plain nearest entry stands when the source was black, when that entry is not black,
        // or when every entry is black.
        if (sourceIsBlack || table[index] != Rgb{} || !search_) {
            return index;
        }
        // The search returns a position among notBlack_, which indices_ turns back into a table
        // index.
        return indices_[(*search_)(wanted)];
    }

  private:
    std::vector<Rgb> notBlack_;
    std::vector<std::uint8_t> indices_;
    std::optional<NearestColourSearch> search_;
};

} // namespace

std::vector<Rgb> ConversionTable(const ConversionTarget& target) {
    const SlotPicture* current = target.current;
    // Letters keep their current table when it holds 1 to 256 entries.
    if (IsLetter(target.slot) && current && !current->colourTable.empty() &&
        current->colourTable.size() <= 256) {
        return current->colourTable;
    }
    if (!target.palette || target.palette->size() < PaletteBytes) {
        return {RoomPalette().begin(), RoomPalette().end()};
    }
    const std::span<const std::uint8_t> bytes = *target.palette;
    std::vector<Rgb> table;
    // Each palette entry takes four bytes stored blue, green, red; the fourth byte is skipped.
    for (std::size_t at = 0; at < PaletteBytes; at += 4) {
        table.push_back(Rgb{bytes[at + 2], bytes[at + 1], bytes[at]});
    }
    return table;
}

SlotPicture ConvertToTable(const RgbaPicture& source, std::vector<Rgb> table, bool dither,
                           const ConversionProgress& progress) {
    const RowProgress rows(progress, source);
    SlotPicture out = SlotPicture::Blank(source.width, source.height, 8, std::move(table));
    NearestColourSearch nearest(out.colourTable);
    DitherError error(source.width);
    DitherChoice choice(out.colourTable);
    for (int y = 0; y < source.height; ++y) {
        rows.Row(y);
        for (int x = 0; x < source.width; ++x) {
            // Laid over black, so a fully transparent pixel becomes black, the see-through colour.
            const Rgb colour = LaidOver(source.At(x, y), 0);
            std::uint8_t index = nearest(colour);
            // An exact match is kept as is and spreads no error.
            if (dither && out.colourTable[index] != colour) {
                const Rgb wanted = error.Wanted(colour, x);
                index = choice(nearest, out.colourTable, wanted, out.colourTable[index] == Rgb{});
                error.Spread(wanted, out.colourTable[index], x);
            }
            out.Set(x, y, index);
        }
        error.NextRow();
    }
    return out;
}

SlotPicture ConvertToMask(const RgbaPicture& source, const ConversionProgress& progress) {
    const RowProgress rows(progress, source);
    SlotPicture out = SlotPicture::Blank(source.width, source.height, 1, MaskColourTable());
    for (int y = 0; y < source.height; ++y) {
        rows.Row(y);
        for (int x = 0; x < source.width; ++x) {
            // Laid over white, so a fully transparent pixel counts as light.
            const Rgb c = LaidOver(source.At(x, y), 255);
            // The weights sum to 1000. Half of full lightness is 127500, so white (255000) gives 1
            // and black gives 0.
            const int lightness = 299 * c.red + 587 * c.green + 114 * c.blue;
            out.Set(x, y, lightness >= 1000 * 255 / 2 ? 1 : 0);
        }
    }
    return out;
}

SlotPicture ConvertForSlot(const RgbaPicture& source, const ConversionTarget& target) {
    if (IsMaskSlot(target.slot)) {
        return ConvertToMask(source, target.progress);
    }
    return ConvertToTable(source, ConversionTable(target), target.dither, target.progress);
}

SlotPicture ConvertBmpForSlot(std::span<const std::uint8_t> file, const ConversionTarget& target) {
    return ConvertForSlot(DecodeAnyBmp(file), target);
}

SlotPicture ConvertPictureFileForSlot(std::span<const std::uint8_t> file,
                                      const ConversionTarget& target) {
    // Gives no picture when the bytes are not a recognised format.
    const std::optional<RgbaPicture> picture = DecodeKnownPicture(file);
    if (!picture) {
        RefuseBitmap("not a BMP, PNG or JPEG file");
    }
    return ConvertForSlot(*picture, target);
}

SlotPicture SplitByAlpha(RgbaPicture& picture) {
    SlotPicture mask = MaskFromAlpha(picture);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* pixel = picture.At(x, y);
            // Where the mask is 0 the pixel keeps its colour; elsewhere it becomes black. Alpha is
            // set to 255 either way.
            picture.Set(x, y, mask.At(x, y) == 0 ? Rgb{pixel[0], pixel[1], pixel[2]} : Rgb{}, 255);
        }
    }
    return mask;
}

} // namespace tessaly
