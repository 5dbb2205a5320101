// A window as the program has it after start-up, with the engine double's
// record of every call the start-up made.
#pragma once

#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "tests/doubles/engine_double/engine_double_access.h"
#include "window/toolkit/command_button.h"
#include "window/toolkit/label.h"
#include "window/toolkit/line_shape.h"
#include "window/toolkit/list_box.h"
#include "window/toolkit/picture_box.h"
#include "window/window_assembly.h"

class StartedWindowTest : public testing::Test {
protected:
    void SetUp() override {
        engine_double::clearCalls();
        engine_double::setAltitudeRule(nullptr);
        window = std::make_unique<OroluneWindow>(choices);
        window->load();
        startUpCalls = engine_double::calls();
        engine_double::clearCalls();
    }

    void show() {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // How the window asks for files.
    FileChoices choices;
    std::unique_ptr<OroluneWindow> window;
    std::vector<engine_double::Call> startUpCalls;
};
