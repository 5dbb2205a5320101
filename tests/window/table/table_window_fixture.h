// The real window after its start-up, shown and active, in a folder of its
// own, with the engine double answering from a crafted terrain and the grid
// placed on Earth by a crafted header beside it: what the profile table and key list tests drive.
#pragma once

#include <QPoint>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

#include "melody/region.h"
#include "window/window_assembly.h"

class ProfileTableWindow;

// Altitudes that differ along every diagonal, with sea (no altitude) in the
// south-west corner of the grid.
double craftedTerrain(double row, double column);

// The grid's box on Earth as the crafted header gives it: central Honshu,
// with cells about as many kilometres wide as high.
inline constexpr orolune::melody::LonLatBox kCraftedBox{137.5, 34.46, 139.87, 36.95};

class TableWindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void focusMap();
    void focusStaff();
    // A mouse drag on the map between two of its pixels.
    void mouseDrag(QPoint from, QPoint to);

    // The table window, once opened.
    ProfileTableWindow* table() const;

    std::unique_ptr<OroluneWindow> window;
    // The folder the window runs in, with the crafted header beside its grid.
    std::filesystem::path folder, previousFolder;
};
