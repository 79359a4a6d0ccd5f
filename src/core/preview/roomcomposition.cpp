/*
 * Composes the room preview from slot pictures as RoomPalette indices. RoomSlots maps each slot's
 * picture to palette indices on first use, through one cached IndexMap per distinct colour table,
 * and keeps the resulting plane. DrawLayer finds a layer's target and planes, and DrawMaskedPart
 * fits the source to the target axis by axis (AxisOf) before combining rows as (pixel OR mask) AND
 * picture. With white 0 and black 255, a white mask pixel over a black picture pixel leaves the
 * preview unchanged, and a black mask pixel replaces it with the picture's index. Refresh keeps
 * the cached planes in step with edited pictures.
 */
#include "core/preview/roomcomposition.h"

#include "core/slots/colourmatch.h"

#include <algorithm>
#include <cstring>

namespace tessaly {
namespace {

constexpr PlacementRect WholePreview{0, 0, RoomWidth - 1, RoomHeight - 1};

// This is true only when every one of the 256 indices maps to itself. The picture's own pixels can
// then be read without a copy.
bool IsIdentity(const IndexMap& map) {
    for (std::size_t i = 0; i < map.size(); ++i) {
        if (map[i] != i) {
            return false;
        }
    }
    return true;
}

IndexPlane PlaneOf(const SlotPicture& picture, const std::uint8_t* pixels) {
    // The step is the width, so the pixels are read as packed rows of `width` bytes, top row
    // first.
    return IndexPlane{picture.width, picture.height, pixels, picture.width};
}

// The pixels of a picture through a map.
std::vector<std::uint8_t> MappedCopy(const SlotPicture& picture, const IndexMap& map) {
    std::vector<std::uint8_t> mapped(picture.pixels.size());
    std::transform(picture.pixels.begin(), picture.pixels.end(), mapped.begin(),
                   [&](std::uint8_t index) { return map[index]; });
    return mapped;
}

// The plane of a picture: its own pixels when the map changes nothing, else a mapped
// copy kept in `copy`.
IndexPlane PlaneThrough(const SlotPicture& picture, const IndexMap& map,
                        std::vector<std::uint8_t>& copy) {
    // When a copy is made, the returned plane points into `copy`, so the caller must keep `copy`
    // alive for as long as it uses the plane.
    if (IsIdentity(map)) {
        return PlaneOf(picture, picture.pixels.data());
    }
    copy = MappedCopy(picture, map);
    return PlaneOf(picture, copy.data());
}

// The drawn part of one axis of a layer's target: the positions inside the preview
// whose source position lies inside what the picture and the mask hold.
struct Axis {
    int first = 0;            // the first target position drawn
    int count = 0;            // how many are drawn
    int sourceFirst = 0;      // the source position of the first, when drawn one to one
    std::vector<int> sources; // the source position of each, when fitted (else empty)
};

// For a target of `extent` positions from `origin`, a preview of `limit` positions and a
// source of sourceExtent positions of which `held` exist. Target position t reads source
// position (t - origin) * sourceExtent / extent, which never decreases with t, so the
// drawn positions are the ones before the first that reads past `held`.
Axis AxisOf(int origin, int extent, int limit, int sourceExtent, int held) {
    Axis axis;
    axis.first = std::max(origin, 0);
    // The last drawn position is clipped both to the target's end and to the preview's end.
    const int last = std::min(origin + extent - 1, limit - 1);
    if (sourceExtent == extent) {
        axis.sourceFirst = axis.first - origin;
        // When drawn one to one, target t reads t - origin. Example: origin -3, extent 10, held 8
        // gives first 0 and sourceFirst 3. The last position is min(6, -3 + 8 - 1) = 4, so count
        // is 5 and the sources are 3..7. A negative difference clamps the count to 0.
        axis.count = std::max(std::min(last, origin + held - 1) - axis.first + 1, 0);
        return axis;
    }
    // When fitted, each source position is stored. Fitting 2 source positions into 4 targets gives
    // sources 0, 0, 1, 1, which repeats them. Fitting 4 into 2 gives 0, 2, which drops some. The
    // loop stops at the first source position that is not held.
    for (int at = axis.first; at <= last; ++at) {
        const auto source = static_cast<int>(std::int64_t{at - origin} * sourceExtent / extent);
        if (source >= held) {
            break;
        }
        axis.sources.push_back(source);
    }
    axis.count = static_cast<int>(axis.sources.size());
    return axis;
}

int SourceAt(const Axis& axis, int i) {
    // One-to-one axes keep no list, so the position is computed from sourceFirst.
    return axis.sources.empty() ? axis.sourceFirst + i : axis.sources[i];
}

// One row of a layer: each preview pixel becomes (pixel OR mask) AND picture.
void DrawRow(std::uint8_t* out, const std::uint8_t* mask, const std::uint8_t* picture,
             const Axis& columns) {
    if (columns.sources.empty()) {
        mask += columns.sourceFirst;
        picture += columns.sourceFirst;
        int i = 0;
        // Eight pixels at a time: OR and AND work on each byte of a word alone.
        for (; i + 8 <= columns.count; i += 8) {
            std::uint64_t o;
            std::uint64_t m;
            std::uint64_t p;
            std::memcpy(&o, out + i, 8);
            std::memcpy(&m, mask + i, 8);
            std::memcpy(&p, picture + i, 8);
            o = (o | m) & p;
            std::memcpy(out + i, &o, 8);
        }
        for (; i < columns.count; ++i) {
            out[i] = static_cast<std::uint8_t>((out[i] | mask[i]) & picture[i]);
        }
        return;
    }
    for (int i = 0; i < columns.count; ++i) {
        const int at = columns.sources[i];
        out[i] = static_cast<std::uint8_t>((out[i] | mask[at]) & picture[at]);
    }
}

// The mask always follows the picture slot. The place is given separately so that alternative
// pictures land where the base slot sits.
RoomLayer PartLayer(PartSlot picture, PartSlot place) {
    return {picture, MaskOf(picture), place};
}

// The white fill's layers: by night the views are drawn through the day masks, at the day
// views' places.
std::array<RoomLayer, 6> TimeLayers(bool night) {
    return {{{night ? Slot::WinNight : Slot::WinDay, MaskOf(Slot::WinDay), Slot::WinDay},
             {night ? Slot::DoorNight : Slot::DoorDay, MaskOf(Slot::DoorDay), Slot::DoorDay},
             PartLayer(Slot::Room, Slot::Room),
             PartLayer(Slot::Post, Slot::Post),
             PartLayer(Slot::Bath, Slot::Bath),
             PartLayer(Slot::Table, Slot::Table)}};
}

RoomLayer TreasureBoxLayer(bool open) {
    // Open or closed, the box is drawn at the closed box's place, and the bed and door below do
    // the same with their base slots.
    return PartLayer(open ? Slot::TBoxOpen : Slot::TBox, Slot::TBox);
}

RoomLayer BedLayer(bool sleeping) {
    return PartLayer(sleeping ? Slot::BedSleeping : Slot::Bed, Slot::Bed);
}

RoomLayer DoorLayer(DoorState door) {
    const PartSlot picture = door == DoorState::Open       ? Slot::DoorOpen
                             : door == DoorState::HalfOpen ? Slot::DoorHalf
                                                           : Slot::DoorClose;
    return PartLayer(picture, Slot::DoorClose);
}

// The letters and the bubble are drawn through their own masks at their own places.
constexpr std::array<RoomLayer, 4> LetterLayers{
    {{Slot::Letter1, MaskOf(Slot::Letter1), Slot::Letter1},
     {Slot::Letter2, MaskOf(Slot::Letter2), Slot::Letter2},
     {Slot::Letter3, MaskOf(Slot::Letter3), Slot::Letter3},
     {Slot::Bubble, MaskOf(Slot::Bubble), Slot::Bubble}}};

} // namespace

std::uint8_t NearestRoomIndex(Rgb colour) {
    return NearestColourIndex(RoomPalette(), colour);
}

IndexMap RoomIndexMap(const std::vector<Rgb>& colourTable) {
    IndexMap map;
    // Indices past the colour table, up to 255, stay black.
    map.fill(BlackIndex);
    const std::size_t entries = std::min<std::size_t>(colourTable.size(), map.size());
    for (std::size_t i = 0; i < entries; ++i) {
        // RoomPalette's own entries are distinct, so each maps to itself.
        const Rgb colour = colourTable[i];
        // An entry equal to the palette's entry at the same index keeps that index without a
        // search. Any other colour goes to NearestRoomIndex.
        map[i] =
            colour == RoomPalette()[i] ? static_cast<std::uint8_t>(i) : NearestRoomIndex(colour);
    }
    return map;
}

RoomSlots::RoomSlots(PictureOf pictureOf, const PlacementRectTable& placements)
    : pictureOf_(std::move(pictureOf)), placements_(placements) {}

RoomSlots RoomSlots::Taking(PictureMaker makePicture, const PlacementRectTable& placements) {
    // pictureOf_ stays empty here. Indices and Refresh take makePicture_ whenever it is set, so
    // pictureOf_ is not called.
    RoomSlots slots(nullptr, placements);
    slots.makePicture_ = std::move(makePicture);
    return slots;
}

RoomSlots RoomSlots::InPlace(RowsOf rowsOf, PictureMaker makePicture,
                             const PlacementRectTable& placements) {
    RoomSlots slots = Taking(std::move(makePicture), placements);
    slots.rowsOf_ = std::move(rowsOf);
    return slots;
}

std::size_t RoomSlots::MapOf(const std::vector<Rgb>& colourTable) {
    // The search is linear on table equality, so pictures sharing a table share one mapping.
    // Mapped keeps a position rather than a reference, because emplace_back may move the entries,
    // while positions stay valid as maps_ only grows.
    const auto known =
        std::ranges::find_if(maps_, [&](const auto& entry) { return entry.first == colourTable; });
    if (known != maps_.end()) {
        return static_cast<std::size_t>(known - maps_.begin());
    }
    maps_.emplace_back(colourTable, RoomIndexMap(colourTable));
    return maps_.size() - 1;
}

RoomSlots::Mapped RoomSlots::MapBorrowed(const SlotPicture& picture) {
    Mapped mapped;
    mapped.map = MapOf(picture.colourTable);
    // `own` is filled only when the map changes something. Otherwise the plane points into the
    // picture held elsewhere, and `own` stays empty.
    mapped.plane = PlaneThrough(picture, maps_[mapped.map].second, mapped.own);
    return mapped;
}

RoomSlots::Mapped RoomSlots::MapTaken(SlotPicture picture) {
    Mapped mapped;
    mapped.map = MapOf(picture.colourTable);
    const IndexMap& map = maps_[mapped.map].second;
    // The taken pixels are mapped in their own vector, so no second buffer is made. `own` holds
    // them even when the map is the identity.
    if (!IsIdentity(map)) {
        for (std::uint8_t& index : picture.pixels) {
            index = map[index];
        }
    }
    // The plane is set from own.data() after the move. A moved vector keeps its buffer, so the
    // plane stays valid when this Mapped is returned or assigned.
    mapped.own = std::move(picture.pixels);
    mapped.plane = PlaneOf(picture, mapped.own.data());
    return mapped;
}

std::optional<RoomSlots::Mapped> RoomSlots::MapInPlace(PartSlot slot) {
    std::optional<Rows> rows = rowsOf_(slot);
    if (!rows) {
        return std::nullopt;
    }
    const std::size_t map = MapOf(rows->colourTable);
    // Only pictures whose table maps every index to itself are read where they lie. Any other
    // returns nothing, and Indices then makes and takes the picture.
    if (!IsIdentity(maps_[map].second)) {
        return std::nullopt;
    }
    return Mapped{rows->plane, {}, map};
}

IndexPlane RoomSlots::Indices(PartSlot slot) {
    // at() throws std::out_of_range for a slot past SlotCount.
    std::optional<Mapped>& mapped = slots_.at(static_cast<std::size_t>(slot));
    // The order is in-place rows first, then a made or a borrowed picture. The result is cached,
    // so later calls for the slot only read slots_.
    if (!mapped && rowsOf_) {
        mapped = MapInPlace(slot);
    }
    if (!mapped) {
        mapped = makePicture_ ? MapTaken(makePicture_(slot)) : MapBorrowed(pictureOf_(slot));
    }
    return mapped->plane;
}

void RoomSlots::MapAll() {
    for (PartSlot slot = 0; slot < SlotCount; ++slot) {
        Indices(slot);
    }
}

bool RoomSlots::RemapRows(Mapped& mapped, const SlotPicture& picture, const PixelRect& changed) {
    // A changed size or colour table makes the cached plane or map wrong. The caller then maps the
    // picture anew.
    if (picture.width != mapped.plane.width || picture.height != mapped.plane.height ||
        maps_[mapped.map].first != picture.colourTable) {
        return false;
    }
    // An empty `own` means the plane borrows the picture's pixels. No copy needs updating, only
    // the pointer, since the picture's buffer may have been reallocated.
    if (mapped.own.empty()) { // read where it lies, which may have moved
        mapped.plane.pixels = picture.pixels.data();
        return true;
    }
    const IndexMap& map = maps_[mapped.map].second;
    // The changed rectangle is clipped to the picture, so one wholly outside it remaps nothing.
    const int left = std::max(changed.x, 0);
    const int right = std::min(changed.x + changed.width, picture.width);
    for (int y = std::max(changed.y, 0); y < std::min(changed.y + changed.height, picture.height);
         ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * picture.width;
        for (int x = left; x < right; ++x) {
            mapped.own[row + x] = map[picture.pixels[row + x]];
        }
    }
    return true;
}

PixelRect RoomSlots::Refresh(PartSlot slot, const PixelRect& changed) {
    std::optional<Mapped>& mapped = slots_.at(static_cast<std::size_t>(slot));
    // A slot never read has no cached plane. Any layer may read up to its catalogue size, so that
    // whole area is reported together with `changed`.
    if (!mapped) { // what was drawn from it is not known: all a layer may read of it
        const SlotEntry& entry = SlotCatalogue(slot);
        return United(changed, {0, 0, entry.width, entry.height});
    }
    const IndexPlane before = mapped->plane;
    // A made picture is remade and mapped whole. The return value still names only `changed` when
    // the size is kept.
    if (makePicture_) {
        mapped = MapTaken(makePicture_(slot));
    } else if (const SlotPicture& picture = pictureOf_(slot);
               !RemapRows(*mapped, picture, changed)) {
        mapped = MapBorrowed(picture);
    }
    const IndexPlane after = mapped->plane;
    // When the size changes, both whole rectangles join the result. Going from 40x30 to 50x30
    // reports at least 0..49 by 0..29.
    if (after.width == before.width && after.height == before.height) {
        return changed;
    }
    return United(changed,
                  United({0, 0, before.width, before.height}, {0, 0, after.width, after.height}));
}

SlotPicture BlankPreview() {
    // ComposedRoom relies on this preview starting white, as its static_assert on WhiteIndex
    // records.
    return SlotPicture::Blank(RoomWidth, RoomHeight, 8,
                              {RoomPalette().begin(), RoomPalette().end()});
}

void DrawMaskedPart(SlotPicture& preview, const PlacementRect& target, const IndexPlane& mask,
                    const IndexPlane& picture, int sourceWidth, int sourceHeight) {
    const int targetWidth = target.right - target.left + 1;
    const int targetHeight = target.bottom - target.top + 1;
    // An empty target or source draws nothing. This check also keeps AxisOf from dividing by zero.
    if (targetWidth <= 0 || targetHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0) {
        return;
    }
    const Axis columns = AxisOf(target.left, targetWidth, preview.width, sourceWidth,
                                std::min({sourceWidth, mask.width, picture.width}));
    const Axis rows = AxisOf(target.top, targetHeight, preview.height, sourceHeight,
                             std::min({sourceHeight, mask.height, picture.height}));
    for (int j = 0; j < rows.count; ++j) {
        const auto row = static_cast<std::ptrdiff_t>(SourceAt(rows, j));
        const auto y = static_cast<std::size_t>(rows.first + j);
        // The preview row is offset by columns.first. The source rows use each plane's own step,
        // which may be negative.
        DrawRow(preview.pixels.data() + y * static_cast<std::size_t>(preview.width) + columns.first,
                mask.pixels + row * mask.step, picture.pixels + row * picture.step, columns);
    }
}

void DrawMaskedPart(SlotPicture& preview, const PlacementRect& target, const SlotPicture& mask,
                    const SlotPicture& picture, int sourceWidth, int sourceHeight) {
    std::vector<std::uint8_t> maskCopy;
    std::vector<std::uint8_t> pictureCopy;
    // Both maps are computed on every call, with no cache. The copies live until the draw returns,
    // and the planes point into them.
    DrawMaskedPart(preview, target, PlaneThrough(mask, RoomIndexMap(mask.colourTable), maskCopy),
                   PlaneThrough(picture, RoomIndexMap(picture.colourTable), pictureCopy),
                   sourceWidth, sourceHeight);
}

namespace {

// Every layer of the state over a preview that is white.
void DrawOverWhite(SlotPicture& preview, RoomSlots& slots, const PreviewState& state) {
    for (const RoomLayer& layer : RoomLayers(state)) {
        DrawLayer(preview, slots, layer);
    }
}

} // namespace

void DrawTimeLayers(SlotPicture& preview, RoomSlots& slots, bool night) {
    // The preview is first filled with white, because the time layers start from the white fill
    // and every layer combines with what is there.
    std::fill(preview.pixels.begin(), preview.pixels.end(), WhiteIndex);
    for (const RoomLayer& layer : TimeLayers(night)) {
        DrawLayer(preview, slots, layer);
    }
}

void DrawTreasureBox(SlotPicture& preview, RoomSlots& slots, bool open) {
    DrawLayer(preview, slots, TreasureBoxLayer(open));
}

void DrawBed(SlotPicture& preview, RoomSlots& slots, bool sleeping) {
    DrawLayer(preview, slots, BedLayer(sleeping));
}

void DrawDoor(SlotPicture& preview, RoomSlots& slots, DoorState door) {
    DrawLayer(preview, slots, DoorLayer(door));
}

void DrawLettersAndBubble(SlotPicture& preview, RoomSlots& slots) {
    for (const RoomLayer& layer : LetterLayers) {
        DrawLayer(preview, slots, layer);
    }
}

void ComposeRoom(SlotPicture& preview, RoomSlots& slots, const PreviewState& state) {
    // As in DrawTimeLayers, the white fill must come first. ComposedRoom skips it because
    // BlankPreview is already white.
    std::fill(preview.pixels.begin(), preview.pixels.end(), WhiteIndex);
    DrawOverWhite(preview, slots, state);
}

SlotPicture ComposedRoom(RoomSlots& slots, const PreviewState& state) {
    static_assert(WhiteIndex == 0, "a blank preview is white");
    SlotPicture preview = BlankPreview();
    DrawOverWhite(preview, slots, state);
    return preview;
}

std::vector<RoomLayer> RoomLayers(const PreviewState& state) {
    const std::array<RoomLayer, 6> time = TimeLayers(state.night);
    // The order is the time layers, the box, the bed and the door, then the letters and the bubble
    // when they are on, which is the order of the Draw steps above.
    std::vector<RoomLayer> layers(time.begin(), time.end());
    layers.push_back(TreasureBoxLayer(state.boxOpen));
    layers.push_back(BedLayer(state.bedSleeping));
    layers.push_back(DoorLayer(state.door));
    if (state.lettersAndBubble) {
        layers.insert(layers.end(), LetterLayers.begin(), LetterLayers.end());
    }
    return layers;
}

PlacementRect LayerTarget(const RoomSlots& slots, const RoomLayer& layer) {
    // Slot::Room always covers the whole preview, whatever the placement table holds for it.
    return layer.place == Slot::Room ? WholePreview : slots.Placement(layer.place);
}

void DrawLayer(SlotPicture& area, RoomSlots& slots, const RoomLayer& layer, int left, int top) {
    const SlotEntry& size = SlotCatalogue(layer.picture);
    const PlacementRect target = LayerTarget(slots, layer);
    // The target is shifted into the area's coordinates. Only the origin moves, so the fitting of
    // the source is unchanged, and AxisOf clips to the area's size.
    DrawMaskedPart(
        area, {target.left - left, target.top - top, target.right - left, target.bottom - top},
        slots.Indices(layer.mask), slots.Indices(layer.picture), size.width, size.height);
}

} // namespace tessaly
