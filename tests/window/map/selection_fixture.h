// The map window set up for choosing views by dragging: every cell its own
// shade of green, and a drag straight through the map box's handlers.
#pragma once

#include <gtest/gtest.h>

#include "tests/window/map/map_window_fixture.h"

// The pixel-to-cell mapping is visible in the picture: every cell its own
// shade of green.
inline double shadedTerrain(double row, double column) {
    return static_cast<double>((static_cast<long>(row) * 31 + static_cast<long>(column) * 17) %
                               3000);
}

class SelectionTest : public MapWindowTest {
protected:
    void SetUp() override {
        MapWindowTest::SetUp();
        answerWith(shadedTerrain);
    }
    void drag(float x1, float y1, float x2, float y2) {
        window->mapPress(1, 0, x1, y1);
        window->mapMove(1, 0, x2, y2);
        window->mapRelease(1, 0, x2, y2);
    }
    void expectView(double xBegin, double yBegin, double xEnd, double yEnd) {
        EXPECT_DOUBLE_EQ(window->xBegin, xBegin);
        EXPECT_DOUBLE_EQ(window->yBegin, yBegin);
        EXPECT_DOUBLE_EQ(window->xEnd, xEnd);
        EXPECT_DOUBLE_EQ(window->yEnd, yEnd);
    }
};
