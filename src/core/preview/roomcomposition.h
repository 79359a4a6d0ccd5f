#pragma once

#include "core/slots/catalogue.h"
#include "core/slots/slotpatch.h"
#include "core/slots/slotpicture.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace tessaly {

// The room as the preview shows it: 320x240, 8 bits per pixel, each pixel an index into
// RoomPalette. The composition works on the indices: white is 0 and black 255.

enum class DoorState { Closed, HalfOpen, Open };

struct PreviewState {
    bool night = false;
    DoorState door = DoorState::Closed;
    bool boxOpen = false;
    bool bedSleeping = false;
    bool lettersAndBubble = false;
    friend bool operator==(const PreviewState&, const PreviewState&) = default;
};

// The RoomPalette index of a colour: the entry of that colour, or else the nearest one
// by squared distance in red, green and blue, the lower index on a tie.
std::uint8_t NearestRoomIndex(Rgb colour);

// The RoomPalette index of every index of a colour table; indices past the table read
// as black.
using IndexMap = std::array<std::uint8_t, 256>;
IndexMap RoomIndexMap(const std::vector<Rgb>& colourTable);

// A picture's pixels as RoomPalette indices, rows from the top, `step` bytes from one
// row to the next (negative for rows kept bottom-up): the picture's own pixels when its
// colour table maps every index to itself, else a mapped copy. It points into them and
// must not outlive them.
struct IndexPlane {
    int width = 0;
    int height = 0;
    const std::uint8_t* pixels = nullptr;
    std::ptrdiff_t step = 0;
};

// Where the composition finds the slot pictures and the placement table. A slot's
// pixels are mapped to RoomPalette indices when a layer first needs them and kept, with
// one colour-table mapping per distinct table: the slot pictures must stay unchanged
// while this object lives (a command reads its package once; the preview is modal),
// unless each change is told to Refresh before the next read.
class RoomSlots {
  public:
    // Pictures held elsewhere, read where they lie; those that need a mapping are copied.
    using PictureOf = std::function<const SlotPicture&(PartSlot)>;
    RoomSlots(PictureOf pictureOf, const PlacementRectTable& placements);
    // Pictures made when first needed and handed over, mapped in place.
    using PictureMaker = std::function<SlotPicture(PartSlot)>;
    static RoomSlots Taking(PictureMaker makePicture, const PlacementRectTable& placements);
    // Pictures read in place where rowsOf gives their rows and their colour table maps
    // every index to itself; the others made and taken. The rows must stay unchanged
    // while this object lives.
    struct Rows {
        std::vector<Rgb> colourTable;
        IndexPlane plane;
    };
    using RowsOf = std::function<std::optional<Rows>(PartSlot)>;
    static RoomSlots InPlace(RowsOf rowsOf, PictureMaker makePicture,
                             const PlacementRectTable& placements);

    RoomSlots(RoomSlots&&) = default;
    RoomSlots(const RoomSlots&) = delete;

    const PlacementRect& Placement(PartSlot slot) const { return placements_[slot]; }
    IndexPlane Indices(PartSlot slot);
    // Maps every slot now. Indices then only reads, so several threads may compose at once.
    void MapAll();
    // The slot's picture changed within `changed` (in its pixels): what was read of it is
    // read again, only the changed rows when the picture kept its size and colour table.
    // Returns the part of the slot's source that may now read otherwise: `changed`, or
    // with it the whole of the old and the new picture when the size changed, or the whole
    // of the slot's catalogue size when the slot was not read yet.
    PixelRect Refresh(PartSlot slot, const PixelRect& changed);

  private:
    struct Mapped {
        IndexPlane plane;              // into `own` or into the picture held elsewhere
        std::vector<std::uint8_t> own; // mapped pixels
        std::size_t map = 0;           // the colour-table mapping used, in maps_
    };
    Mapped MapBorrowed(const SlotPicture& picture);
    Mapped MapTaken(SlotPicture picture);
    std::optional<Mapped> MapInPlace(PartSlot slot);
    std::size_t MapOf(const std::vector<Rgb>& colourTable);
    // Maps the rows of the rectangle again; false when the picture's size or colour table
    // is no longer the one mapped.
    bool RemapRows(Mapped& mapped, const SlotPicture& picture, const PixelRect& changed);

    PictureOf pictureOf_;
    PictureMaker makePicture_;
    RowsOf rowsOf_;
    const PlacementRectTable& placements_;
    std::array<std::optional<Mapped>, SlotCount> slots_;
    std::vector<std::pair<std::vector<Rgb>, IndexMap>> maps_;
};

// A new preview picture: all white.
SlotPicture BlankPreview();

// One layer through its mask: over the target area each preview pixel becomes itself OR
// the mask's index, then that AND the picture's index. The source is the sourceWidth x
// sourceHeight area at the top-left of the picture and the mask, fitted into the target
// by dropping or repeating columns and rows (the same mapping for both). Where the
// picture or the mask is smaller than the source area, the pixel counts as see-through
// (mask white, picture black) and the preview keeps what it has.
void DrawMaskedPart(SlotPicture& preview, const PlacementRect& target, const IndexPlane& mask,
                    const IndexPlane& picture, int sourceWidth, int sourceHeight);
// The same for two pictures not held by RoomSlots: their colour tables are mapped anew.
void DrawMaskedPart(SlotPicture& preview, const PlacementRect& target, const SlotPicture& mask,
                    const SlotPicture& picture, int sourceWidth, int sourceHeight);

// The steps of a composition, in the order they are drawn.
// The white fill, the window view, the view through the door, the room, the mailbox,
// the bath tub and the table.
void DrawTimeLayers(SlotPicture& preview, RoomSlots& slots, bool night);
void DrawTreasureBox(SlotPicture& preview, RoomSlots& slots, bool open);
void DrawBed(SlotPicture& preview, RoomSlots& slots, bool sleeping);
void DrawDoor(SlotPicture& preview, RoomSlots& slots, DoorState door);
// The three letters and the bubble.
void DrawLettersAndBubble(SlotPicture& preview, RoomSlots& slots);

// The whole composition for a state, from the white fill up.
void ComposeRoom(SlotPicture& preview, RoomSlots& slots, const PreviewState& state);
// The same in a new preview, whose making is the white fill: no picture is made blank only
// to be filled again.
SlotPicture ComposedRoom(RoomSlots& slots, const PreviewState& state);

// One layer of a composition: a picture drawn through a mask, from the picture slot's
// catalogue size, at the place of a slot (the room's place is the whole preview).
struct RoomLayer {
    PartSlot picture;
    PartSlot mask;
    PartSlot place;
};
// The layers a state draws over the white fill, from the bottom up, as ComposeRoom draws
// them.
std::vector<RoomLayer> RoomLayers(const PreviewState& state);
// Where the layer lands in the preview.
PlacementRect LayerTarget(const RoomSlots& slots, const RoomLayer& layer);
// Draws the layer into `area`, which holds the preview's pixels from (left, top) on.
void DrawLayer(SlotPicture& area, RoomSlots& slots, const RoomLayer& layer, int left = 0,
               int top = 0);

} // namespace tessaly
