// The real window, set up as its start-up leaves it (view on the whole grid,
// the rising melody), with the engine double answering PointGetAltitude from
// a rule each test chooses. The player is not started and the instrument list
// stays empty: nothing here needs them.
#pragma once

#include <QImage>
#include <QRgb>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "tests/doubles/engine_double/engine_double_access.h"
#include "window/window_assembly.h"

// Painted colours as the picture holds them.
inline QRgb Green(int level) { return qRgb(0, level, 0); }
inline const QRgb kBluePixel = qRgb(0, 0, 255);
inline const QRgb kBarPixel = qRgb(255, 68, 68);
inline const QRgb kWhitePixel = qRgb(255, 255, 255);
inline const QRgb kBlackPixel = qRgb(0, 0, 0);

// One PointGetAltitude call as the engine saw it.
struct Lookup {
    double row, column;
};

class MapWindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void setView(double xBegin, double yBegin, double xEnd, double yEnd);
    // Pixel p of the map shows column p and pixel row q row q.
    void setIdentityView() { setView(0, 0, window->xDotWidth, window->yDotWidth); }

    static void answerWith(EngineDoubleAltitudeRule rule) { engine_double::setAltitudeRule(rule); }
    static std::vector<Lookup> lookups();
    static std::vector<std::vector<double>> setNotesCalls();
    static void forgetCalls() { engine_double::clearCalls(); }

    QRgb mapPixel(int x, int y) const;
    QRgb crossPixel(int x, int y) const;
    QRgb staffPixel(int x, int y) const;

    std::unique_ptr<OroluneWindow> window;
};
