// The greeks bar's places: the used items share the width up to the C/P box's right edge, the
// position delta half as wide again (the items after it shifted by half a width), the last stretched
// to the edge.
#include <gtest/gtest.h>

#include "windows/options/orderentry/OptionsOeLevelOne.h"

namespace {

using OptionsOeLevelOne::GreekPlace;
using OptionsOeLevelOne::GreekPlaces;

TEST(OptionsOeGreeksBar, TheUsedItemsShareTheBarAndThePositionDeltaIsHalfAsWideAgain)
{
    const struct {
        const char* name;
        std::array<int, 7> items;
        int right;
        std::vector<std::array<int, 3>> places; // item, left, width
    } cases[] = {
        {"Delta, Gamma, PosDelta", {1, 2, 8, 0, 0, 0, 0}, 353, {{1, 3, 100}, {2, 104, 100}, {8, 205, 148}}},
        {"the five greeks", {1, 2, 3, 4, 5, 0, 0}, 353, {{1, 3, 70}, {2, 74, 70}, {3, 145, 70}, {4, 216, 70}, {5, 287, 66}}},
        {"PosDelta in the middle shifts the rest", {1, 8, 2, 0, 0, 0, 0}, 353, {{1, 3, 100}, {8, 104, 150}, {2, 255, 98}}},
        {"one item reaches the edge", {9, 0, 0, 0, 0, 0, 0}, 353, {{9, 3, 350}}},
        {"nothing used", {0, 0, 0, 0, 0, 0, 0}, 353, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<GreekPlace> places = GreekPlaces(c.items, c.right);
        ASSERT_EQ(places.size(), c.places.size());
        for (size_t i = 0; i < places.size(); ++i) {
            EXPECT_EQ(places[i].item, c.places[i][0]) << i;
            EXPECT_EQ(places[i].left, c.places[i][1]) << i;
            EXPECT_EQ(places[i].width, c.places[i][2]) << i;
        }
    }
}

} // namespace
