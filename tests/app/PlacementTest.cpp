// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Placement.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace kvarnel;

namespace {

auto Fields(PlainRect rect)
{
    return std::tuple(rect.left, rect.top, rect.width, rect.height);
}

auto Fields(PlainPoint point)
{
    return std::tuple(point.x, point.y);
}

TEST(PlacePicture, ShrinksProportionallyAndCentres)
{
    const PlainSize view { 233, 208 };
    const std::pair<PlainSize, PlainRect> cases[] = {
        { { 300, 240 }, { 0, 11, 233, 186 } }, // the still life: 233 ÷ 1.25 = 186.4
        { { 100, 50 }, { 66, 79, 100, 50 } }, // fits: its own size, never enlarged
        { { 233, 208 }, { 0, 0, 233, 208 } },
        { { 1000, 100 }, { 0, 92, 233, 23 } }, // wide: 233 ÷ 10 = 23.3
        { { 100, 1000 }, { 106, 0, 20, 208 } }, // tall: 208 × 0.1 = 20.8
        { { 240, 240 }, { 12, 0, 208, 208 } }, // square: the height decides
        { { 250, 230 }, { 3, 0, 226, 208 } }, // wider, but the height decides: 208 × 1.087 = 226.1
        { { 234, 300 }, { 35, 0, 162, 208 } },
        { { 0, 0 }, { 116, 104, 0, 0 } },
    };
    for (const auto &[picture, expected] : cases)
        EXPECT_EQ(Fields(PlacePicture(picture, view)), Fields(expected))
            << picture.width << "x" << picture.height;
}

TEST(PlaceGlyphBesideCaption, CentresThePairWithItsSpacing)
{
    // W = 277, glyph 20 × 23, caption 180 × 13: margin (277 - 204 + 1) div 2 = 37.
    GlyphAndCaptionPlaces place = PlaceGlyphBesideCaption({ 277, 25 }, { 20, 23 }, { 180, 13 }, 4);
    EXPECT_EQ(Fields(place.glyph), std::tuple(37, 1));
    EXPECT_EQ(Fields(place.caption), std::tuple(61, 6));
    // Without a caption there is no spacing.
    place = PlaceGlyphBesideCaption({ 100, 23 }, { 20, 23 }, { 0, 13 }, 4);
    EXPECT_EQ(Fields(place.glyph), std::tuple(40, 0));
    EXPECT_EQ(Fields(place.caption), std::tuple(60, 5));
    // Odd room goes to the right of centre.
    place = PlaceGlyphBesideCaption({ 101, 24 }, { 20, 23 }, { 50, 13 }, 4);
    EXPECT_EQ(Fields(place.glyph), std::tuple(14, 1));
    EXPECT_EQ(Fields(place.caption), std::tuple(38, 6));
}

} // namespace
