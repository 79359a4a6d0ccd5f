/*
 * Checks that NearestColourSearch, built once from a table, gives every probe the same index as
 * the plain NearestColourIndex scan, and that an empty table gives 0. The tables include
 * duplicates, tight clusters and exact ties, so the search must also break ties as the scan does.
 * All colours come from a generator with a fixed seed, so every run probes the same ones.
 */
#include "core/slots/catalogue.h"
#include "core/slots/colourmatch.h"
#include "core/slots/nearestcolour.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace tessaly {
namespace {

std::mt19937 random(21);

std::uint8_t AnyByte() {
    // The low 8 bits of one 32-bit draw give one channel.
    return static_cast<std::uint8_t>(random() & 0xFF);
}

Rgb AnyColour() {
    return {AnyByte(), AnyByte(), AnyByte()};
}

std::vector<Rgb> AnyColours(int count) {
    std::vector<Rgb> colours;
    for (int i = 0; i < count; ++i) {
        colours.push_back(AnyColour());
    }
    return colours;
}

// Colours within a few steps of a centre: long candidate lists far away, ties nearby.
std::vector<Rgb> Cluster(Rgb centre, int count, int spread) {
    // Each channel moves by a whole number from -spread to spread, then is clamped to 0-255: with
    // spread 3, random() % 7 gives 0-6, less 3.
    std::vector<Rgb> colours;
    for (int i = 0; i < count; ++i) {
        const auto near = [&](std::uint8_t value) {
            return static_cast<std::uint8_t>(
                std::clamp(value + static_cast<int>(random() % (2 * spread + 1)) - spread, 0, 255));
        };
        colours.push_back({near(centre.red), near(centre.green), near(centre.blue)});
    }
    return colours;
}

// Every colour of the table, each a step away in every direction, and random colours.
std::vector<Rgb> Probes(const std::vector<Rgb>& table) {
    // 8000 random colours, then each entry moved down, not at all and up in each channel alone, so
    // exact hits appear three times each.
    std::vector<Rgb> probes = AnyColours(8000);
    for (const Rgb& c : table) {
        for (int step = -1; step <= 1; ++step) {
            const auto moved = [&](std::uint8_t value) {
                return static_cast<std::uint8_t>(std::clamp(value + step, 0, 255));
            };
            probes.push_back({moved(c.red), c.green, c.blue});
            probes.push_back({c.red, moved(c.green), c.blue});
            probes.push_back({c.red, c.green, moved(c.blue)});
        }
    }
    for (int v = 0; v < 256; v += 5) { // a coarse grid through all of colour space
        // v takes 52 values and w and u 18 each, from 0 to 255: 16848 grid points.
        for (int w = 0; w < 256; w += 15) {
            for (int u = 0; u < 256; u += 15) {
                probes.push_back({static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(w),
                                  static_cast<std::uint8_t>(u)});
            }
        }
    }
    return probes;
}

// a is taken by value, so temporaries join without copies of the caller's inputs; order is kept,
// which matters where entries repeat.
std::vector<Rgb> Joined(std::vector<Rgb> a, const std::vector<Rgb>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(NearestColourSearch, FindsWhatThePlainSearchFinds) {
    const std::vector<Rgb> room(RoomPalette().begin(), RoomPalette().end());
    const std::vector<Rgb> few = AnyColours(7);
    const std::pair<std::string, std::vector<Rgb>> tables[] = {
        {"room palette", room},
        {"random 256", AnyColours(256)},
        {"one entry", {Rgb{90, 20, 200}}},
        {"one colour 256 times", std::vector<Rgb>(256, Rgb{128, 64, 0})},
        {"duplicates spread", Joined(Joined(few, AnyColours(9)), few)},
        {"room palette reversed", std::vector<Rgb>(room.rbegin(), room.rend())},
        {"tight cluster", Cluster({3, 250, 3}, 256, 3)},
        {"two clusters", Joined(Cluster({0, 0, 0}, 128, 6), Cluster({255, 255, 255}, 128, 6))},
        // Even steps: the colours between two entries are as near to both.
        {"ties on a grid", {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {2, 2, 0}, {0, 0, 2}, {2, 2, 2}}},
        {"ties across cells", {{20, 20, 20}, {12, 20, 20}, {16, 24, 20}, {16, 16, 20}}},
        {"past 256 entries", Joined(AnyColours(256), AnyColours(44))},
    };
    for (const auto& [name, table] : tables) {
        NearestColourSearch search(table);
        for (const Rgb& colour : Probes(table)) {
            // ASSERT stops at the first disagreement, naming the table and the probe colour.
            ASSERT_EQ(search(colour), NearestColourIndex(table, colour))
                << name << ": " << int{colour.red} << "," << int{colour.green} << ","
                << int{colour.blue};
        }
    }
}

TEST(NearestColourSearch, EmptyTableGivesIndexZero) {
    NearestColourSearch search(std::vector<Rgb>{});
    EXPECT_EQ(search({1, 2, 3}), 0);
}

} // namespace
} // namespace tessaly
