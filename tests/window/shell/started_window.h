// A window as the program has it after start-up, with the engine double's
// record of every call the start-up made.
#pragma once

#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "conrtol.h"
#include "engine_double_access.h"
#include "toolkit/command_button.h"
#include "toolkit/label.h"
#include "toolkit/line_shape.h"
#include "toolkit/list_box.h"
#include "toolkit/picture_box.h"

class StartedWindowTest : public testing::Test {
protected:
    void SetUp() override {
        engine_double::clearCalls();
        engine_double::setAltitudeRule(nullptr);
        window = std::make_unique<Conrtol>();
        window->load();
        startUpCalls = engine_double::calls();
        engine_double::clearCalls();
    }

    void show() {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    std::unique_ptr<Conrtol> window;
    std::vector<engine_double::Call> startUpCalls;
};
