/*
 * Checks a whole room package once at construction, keeping only its texts and each entry's bytes
 * so pictures can be unpacked per slot. Slots hands RoomSlots two callbacks: one reads rows in
 * place from a bitmap ViewBmp can view, the other is Decode.
 */
#include "core/package/checkedpackage.h"

#include "core/bitmap/bmpcodec.h"

namespace tessaly {

CheckedPackage::CheckedPackage(std::span<const std::uint8_t> bytes)
    : texts_(DecodeRoomPackage(bytes,
                               [](std::span<const std::uint8_t> bitmap) {
                                   // Only the bitmap's headers are checked; the empty picture
                                   // returned is dropped, since only the texts are kept.
                                   CheckBmp(bitmap);
                                   return SlotPicture{};
                               })
                 .texts),
      entries_(LayOutPackage(bytes).entries) {}

SlotPicture CheckedPackage::Decode(PartSlot slot) const {
    // at throws for a slot with no entry.
    return DecodeBmp(entries_.at(static_cast<std::size_t>(slot)));
}

RoomSlots CheckedPackage::Slots() const {
    const auto rowsOf = [this](PartSlot slot) -> std::optional<RoomSlots::Rows> {
        std::optional<BmpView> view = ViewBmp(entries_.at(static_cast<std::size_t>(slot)));
        if (!view) {
            return std::nullopt;
        }
        SlotPicture& fields = view->fields;
        return RoomSlots::Rows{std::move(fields.colourTable),
                               {fields.width, fields.height, view->top, view->step}};
    };
    return RoomSlots::InPlace(
        rowsOf, [this](PartSlot slot) { return Decode(slot); }, BuiltInPlacementRects());
}

} // namespace tessaly
