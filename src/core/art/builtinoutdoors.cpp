/*
 * Paints the pictures that show through the room's window and doorway. OutdoorView makes a
 * RoomPalette picture of a slot's size and gives DrawOutdoors a canvas offset by the slot's
 * placement corner, so one garden laid out in room coordinates is cut to each view. ColoursOf
 * picks the day or night palette, and every drawing step takes its colours from it. DrawOutdoors
 * lays the land pixel by pixel through LandAt, then paints sky features, the house, trees, fence
 * and bush over it, later strokes covering earlier ones. ConnectingView stands apart: a fixed 55
 * by 83 picture of linked lights and an aerial.
 */
#include "core/art/builtinoutdoors.h"

#include <array>
#include <cmath>

namespace tessaly::art {
namespace {

// Row where the land begins: the sky bands end here, and the path's centre and width are measured
// from it.
constexpr int Horizon = 78;

// The two palettes in ColoursOf list their values in the order of these fields, so a field that is
// added or moved must be added or moved in both.
struct OutdoorColours {
    // Handed to Banded as its bands; both palettes have four.
    std::vector<Colour> sky; // from the top down to the horizon
    Colour hills;
    Colour grass;
    Colour tuft;
    Colour path;
    Colour pebble;
    Colour trunk;
    Colour leavesDark;
    Colour leaves;
    Colour leavesLight;
    Colour fence;
    Colour fenceShade;
    Colour houseWall;
    Colour roof;
    Colour houseWindow;
};

const OutdoorColours& ColoursOf(Daytime time) {
    static const OutdoorColours day{
        {Cube(2, 3, 5), Cube(2, 4, 5), Cube(3, 4, 5), Cube(4, 5, 5)},
        Cube(2, 4, 3),
        Cube(2, 4, 1),
        Cube(1, 3, 1),
        Cube(4, 4, 3),
        Cube(3, 3, 2),
        Cube(2, 1, 0),
        Cube(0, 2, 0),
        Cube(1, 3, 0),
        Cube(2, 4, 1),
        White,
        Grey(2),
        Cube(5, 4, 3),
        Cube(4, 1, 1),
        Cube(2, 3, 4),
    };
    static const OutdoorColours night{
        {Cube(0, 0, 1), Cube(0, 0, 2), Cube(0, 1, 2), Cube(1, 1, 2)},
        Cube(0, 1, 1),
        Cube(0, 1, 0),
        Cube(0, 2, 1),
        Cube(1, 1, 1),
        Cube(1, 1, 2),
        Cube(1, 0, 0),
        Cube(0, 1, 0),
        Cube(0, 1, 1),
        Cube(0, 2, 1),
        Cube(1, 1, 2),
        Cube(0, 1, 1),
        Cube(1, 1, 2),
        Cube(1, 0, 1),
        Cube(5, 5, 1),
    };
    // Both palettes are function-local statics built on first use, so the returned reference stays
    // valid for the program's life.
    return time == Daytime::Day ? day : night;
}

// The garden path runs from the doorway's foot up to the horizon.
int PathCentre(int y) {
    // Narrows and drifts right as it rises: at the horizon (y 78) the centre is 258 and the half
    // width 1, and at y 123 the centre is 245 and the half width 22. LandAt asks only for rows at
    // or below the horizon.
    return 258 - (y - Horizon) * 13 / 45;
}
int PathHalfWidth(int y) {
    return 1 + (y - Horizon) * 21 / 45;
}

int HillTop(int x) {
    // The two sines have amplitudes 3 and 2, so their sum stays within 5 either way and the hill
    // line stays between rows 68 and 78; where it reaches 78, no hill shows.
    const double wave = 3.0 * std::sin(x * 0.045) + 2.0 * std::sin(x * 0.13 + 1.3);
    return Horizon - 5 - static_cast<int>(std::lround(wave));
}

Colour LandAt(const OutdoorColours& colours, int x, int y) {
    // Sky above the hill line, the hill band down to the horizon, then path or grass.
    if (y < HillTop(x)) {
        return Banded(colours.sky, x, y, Horizon);
    }
    if (y < Horizon) {
        return colours.hills;
    }
    // Negative inside the path and 0 on its outermost column, which is always pebble and so forms
    // a rim.
    const int offPath = std::abs(x - PathCentre(y)) - PathHalfWidth(y);
    if (offPath <= 0) {
        return offPath == 0 || Noise(x, y, 3) < 24 ? colours.pebble : colours.path;
    }
    // Testing the pixel below as well makes each noise hit two rows tall: the hit and the row
    // above it both turn to tuft.
    const bool tuft = Noise(x, y, 1) < 14 || Noise(x, y + 1, 1) < 14;
    return tuft ? colours.tuft : colours.grass;
}

void DrawFence(Canvas& canvas, const OutdoorColours& colours) {
    // Rows 86 to 97 lie below the horizon, so the fence stands on the grass.
    constexpr int Top = 86;
    constexpr int Bottom = 97;
    for (int x = 0; x < RoomWidth; ++x) {
        // In each run of 7 columns, columns 0 and 1 are white pickets (column 1 rises one row
        // higher), column 2 is their shade, and columns 3 to 6 show only the two rails.
        const int picket = x % 7;
        // The gap follows the path at the fence's foot, where the centre is 253 and the half width
        // 9, so columns 242 to 264 stay open.
        if (std::abs(x - PathCentre(Bottom)) <= PathHalfWidth(Bottom) + 2) {
            continue; // the gate stands open
        }
        if (picket < 3) {
            const Colour colour = picket == 2 ? colours.fenceShade : colours.fence;
            canvas.Fill({x, picket == 1 ? Top : Top + 1, x, Bottom}, colour);
        } else {
            canvas.Fill({x, Top + 3, x, Top + 4}, colours.fenceShade);
            canvas.Fill({x, Top + 8, x, Top + 9}, colours.fenceShade);
        }
    }
}

void DrawTree(Canvas& canvas, const OutdoorColours& colours, int x, int ground, int radius) {
    // The crown's centre sits radius + 8 above the ground, leaving bare trunk below it. The three
    // ellipses go dark, mid, light, each smaller and shifted up and left to give a lit side.
    const int crownY = ground - radius - 8;
    canvas.Fill({x - 1, crownY, x + 1, ground}, colours.trunk);
    canvas.Ellipse(x, crownY, radius, radius - 1, colours.leavesDark);
    canvas.Ellipse(x - 1, crownY - 1, radius - 2, radius - 3, colours.leaves);
    canvas.Ellipse(x - radius / 3, crownY - radius / 3, radius / 2, radius / 2 - 1,
                   colours.leavesLight);
}

void DrawHouse(Canvas& canvas, const OutdoorColours& colours) {
    constexpr int Left = 236;
    constexpr int Right = 250;
    constexpr int Ground = 76;
    canvas.Fill({Left, Ground - 8, Right, Ground}, colours.houseWall);
    // Each row is one pixel shorter at both ends and one row higher, from row 67 up to row 61, so
    // the roof overhangs the wall by a pixel at its foot.
    for (int row = 0; row < 7; ++row) { // the roof
        canvas.Fill({Left - 1 + row, Ground - 9 - row, Right + 1 - row, Ground - 9 - row},
                    colours.roof);
    }
    canvas.Fill({Left + 3, Ground - 6, Left + 5, Ground - 4}, colours.houseWindow);
    canvas.Fill({Right - 5, Ground - 6, Right - 3, Ground - 4}, colours.houseWindow);
}

void DrawCloud(Canvas& canvas, int x, int y, int size) {
    canvas.Ellipse(x, y, size * 2, size / 2 + 1, Grey(0)); // the shaded underside
    // The white puffs go on after the grey, so the grey shows only as a rim beneath them.
    canvas.Ellipse(x, y - 1, size * 2 - 1, size / 2, White);
    canvas.Ellipse(x - size, y - size / 2, size, size - 1, White);
    canvas.Ellipse(x + size / 2, y - size, size + 1, size, White);
}

void DrawSun(Canvas& canvas) {
    constexpr int X = 296;
    constexpr int Y = 47;
    // Four lines through the centre (horizontal, vertical and both diagonals) make eight rays,
    // each 10 pixels long; the discs drawn next cover their middles.
    for (auto [dx, dy] : std::array<std::pair<int, int>, 4>{{{1, 0}, {0, 1}, {1, 1}, {1, -1}}}) {
        canvas.Line(X - 10 * dx, Y - 10 * dy, X + 10 * dx, Y + 10 * dy, Cube(5, 5, 3));
    }
    canvas.Ellipse(X, Y, 6, 6, Cube(5, 4, 1));
    canvas.Ellipse(X - 1, Y - 1, 4, 4, Cube(5, 5, 2));
}

void DrawDaySky(Canvas& canvas) {
    DrawSun(canvas);
    DrawCloud(canvas, 100, 14, 5);
    DrawCloud(canvas, 123, 32, 3);
    DrawCloud(canvas, 262, 48, 4);
}

void DrawNightSky(Canvas& canvas, const OutdoorColours& colours) {
    for (int y = 0; y < Horizon; ++y) {
        for (int x = 0; x < RoomWidth; ++x) {
            const int star = Noise(x, y, 2);
            // Stars stop at least one row above the hill line, so none sits on a hill's edge.
            if (star < 4 && y < HillTop(x) - 1) {
                canvas.Dot(x, y, star == 0 ? Cube(5, 5, 3) : star == 1 ? Grey(2) : White);
            }
        }
    }
    // A crescent: the moon's disc less a disc of sky beside it.
    constexpr int X = 118;
    constexpr int Y = 16;
    // r * r + r is close to (r + 0.5)², which rounds off the flat sides of a small pixel disc.
    const auto inDisc = [](int dx, int dy, int r) { return dx * dx + dy * dy <= r * r + r; };
    // The whole 15 by 15 box is repainted, and pixels outside the crescent get sky again, so any
    // star drawn there is wiped.
    canvas.Paint({X - 7, Y - 7, X + 7, Y + 7}, [&](int x, int y) {
        // The cutting disc is centred 4 columns right and 2 rows up, so a crescent lit on the left
        // remains.
        const bool moon = inDisc(x - X, y - Y, 7) && !inDisc(x - X - 4, y - Y + 2, 6);
        return moon ? Cube(5, 5, 3) : Banded(colours.sky, x, y, Horizon);
    });
}

// Dashed arcs over the upper half of a circle, for the signal of the connecting view.
void DrawArc(Canvas& canvas, int cx, int cy, int radius, Colour colour) {
    for (int y = cy - radius; y <= cy; ++y) {
        for (int x = cx - radius; x <= cx + radius; ++x) {
            const double distance = std::hypot(x - cx, y - cy);
            // Pixels where x + y is a multiple of 5 are skipped, which breaks each ring into
            // dashes.
            const bool dash = (x + y) % 5 != 0;
            // Being within 0.6 of the radius gives a ring about one pixel thick. The second test
            // keeps only the part more than a third of the radius above the centre.
            if (std::abs(distance - radius) < 0.6 && cy - y > radius / 3 && dash) {
                canvas.Dot(x, y, colour);
            }
        }
    }
}

// The land outside the room, drawn in room coordinates, so that the window and door
// views by day and by night all look out on one and the same garden.
void DrawOutdoors(Canvas& canvas, Daytime time) {
    const OutdoorColours& colours = ColoursOf(time);
    // Every pixel of the room area is painted, so each view gets a full background wherever it
    // lies in the room.
    canvas.Paint({0, 0, RoomWidth - 1, RoomHeight - 1},
                 [&](int x, int y) { return LandAt(colours, x, y); });
    if (time == Daytime::Day) {
        DrawDaySky(canvas);
    } else {
        DrawNightSky(canvas, colours);
    }
    // Drawing order sets depth: the house and the two far trees stand behind the fence, and the
    // big tree and the bush stand in front of it.
    DrawHouse(canvas, colours);
    DrawTree(canvas, colours, 125, Horizon, 5);
    DrawTree(canvas, colours, 92, Horizon + 2, 11);
    DrawFence(canvas, colours);
    DrawTree(canvas, colours, 303, 100, 14);
    canvas.Ellipse(268, 117, 7, 5, colours.leavesDark); // a bush by the doorway
    canvas.Ellipse(267, 116, 5, 3, colours.leaves);
}

} // namespace

SlotPicture OutdoorView(PartSlot slot, Daytime time) {
    const SlotEntry& entry = SlotCatalogue(slot);
    const PlacementRect place = BuiltInPlacementRects()[slot];
    SlotPicture view = RoomPalettePicture(entry.width, entry.height);
    // Offsetting the canvas by the slot's corner lets DrawOutdoors work entirely in room
    // coordinates.
    Canvas canvas(view, place.left, place.top);
    DrawOutdoors(canvas, time);
    return view;
}

SlotPicture ConnectingView() {
    constexpr int Width = 55;
    constexpr int Height = 83;
    SlotPicture view = RoomPalettePicture(Width, Height);
    Canvas canvas(view);
    const std::vector<Colour> screen{Cube(0, 0, 1), Cube(0, 0, 2), Cube(0, 1, 2)};
    canvas.Paint({0, 0, Width - 1, Height - 1}, [&](int x, int y) {
        // Every sixth pixel on both axes, at offset 3, is a grid point over the banded screen.
        return x % 6 == 3 && y % 6 == 3 ? Cube(0, 1, 3) : Banded(screen, x, y, Height);
    });
    constexpr std::array<std::pair<int, int>, 6> Nodes{
        {{9, 13}, {27, 7}, {45, 15}, {14, 33}, {39, 30}, {27, 47}}};
    constexpr std::array<std::pair<int, int>, 8> Links{
        {{0, 1}, {1, 2}, {0, 3}, {1, 4}, {2, 4}, {3, 4}, {3, 5}, {4, 5}}};
    for (auto [from, to] : Links) {
        const auto [x0, y0] = Nodes[from];
        const auto [x1, y1] = Nodes[to];
        canvas.Line(x0, y0, x1, y1, Cube(0, 2, 4));
        // The dot lies a third of the way from the first node to the second. For link {0, 1} it is
        // at ((2*9 + 27) / 3, (2*13 + 7) / 3) = (15, 11).
        canvas.Dot((2 * x0 + x1) / 3, (2 * y0 + y1) / 3, Cube(3, 5, 5)); // data on its way
    }
    // The nodes go on last, so their discs cover the line ends.
    for (auto [x, y] : Nodes) {
        canvas.Ellipse(x, y, 2, 2, Cube(0, 4, 5));
        canvas.Dot(x, y, White);
    }
    for (int ring = 1; ring <= 4; ++ring) {
        // Radii 6, 11, 16 and 21, with colours alternating between odd and even rings, all centred
        // at (27, 72) on the aerial.
        DrawArc(canvas, 27, 72, 5 * ring + 1, ring % 2 ? Cube(0, 5, 4) : Cube(0, 3, 5));
    }
    canvas.Line(27, 68, 27, 79, Grey(3)); // the aerial on its stand
    canvas.Dot(27, 67, Cube(5, 1, 1));
    canvas.Fill({21, 79, 33, 82}, Grey(5));
    canvas.Fill({22, 80, 24, 80}, Cube(0, 5, 1));
    return view;
}

} // namespace tessaly::art
