// Relative and absolute pitch in the window: the key A on the map and on the
// staff, the staff's menu entry, the choice kept in the settings (the test
// process's own folder, see qt_test_main.cpp), and what a switch asks of the
// engine: one SetNotes with the melody taken anew from the same profile.
#include <QApplication>
#include <QMenu>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "melody/profile.h"
#include "tests/window/keys/keyboard_window_fixture.h"
#include "window/table/companion_windows.h"
#include "window/table/map_menu.h"
#include "window/toolkit/list_box.h"
#include "window/toolkit/picture_box.h"

namespace {

using Kind = orolune::melody::PitchMapping::Kind;

QString keptChoice() {
    return QSettings(QStringLiteral("Orolune"), QStringLiteral("Orolune"))
        .value(QStringLiteral("melody/pitch"))
        .toString();
}

void forgetChoice() { QSettings(QStringLiteral("Orolune"), QStringLiteral("Orolune")).clear(); }

// The sixteen degrees of the view's diagonal over 0..4000 m, worked out here:
// altitude / 4000 × 8 to the nearest whole number (halves to even), clamped
// to 0..8; no data −1.
orolune::melody::Degrees absoluteDegrees(const orolune::melody::View& view, double xDotWidth) {
    const orolune::melody::Profile profile =
        orolune::melody::melodyFor(view, xDotWidth, variedTerrain).profile;
    orolune::melody::Degrees degrees{};
    for (int k = 0; k < 16; ++k) {
        const double altitude = profile.samples.at(orolune::melody::noteSample(k, xDotWidth));
        degrees[static_cast<std::size_t>(k)] =
            altitude < 0
                ? -1
                : static_cast<int16_t>(std::clamp(std::nearbyint(altitude / 4000 * 8), 0.0, 8.0));
    }
    return degrees;
}

std::vector<std::string> playerCalls() {
    std::vector<std::string> names;
    for (const auto& call : engine_double::calls())
        names.push_back(call.name);
    return names;
}

std::vector<double> argumentsOf(const orolune::melody::Degrees& degrees) {
    return std::vector<double>(degrees.begin(), degrees.end());
}

class PitchChoiceTest : public KeyboardWindowTest {
protected:
    void SetUp() override {
        forgetChoice();
        KeyboardWindowTest::SetUp();
    }
    void TearDown() override {
        KeyboardWindowTest::TearDown();
        forgetChoice();
    }

    // Runs `act` on the context menu once it shows (it runs its own loop).
    static void whenMenuShows(std::function<void(QMenu*)> act, int triesLeft = 200) {
        QTimer::singleShot(10, [act, triesLeft] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                menu && menu->isVisible())
                act(menu);
            else if (triesLeft > 0)
                whenMenuShows(act, triesLeft - 1);
        });
    }
};

TEST_F(PitchChoiceTest, RelativeIsTheDefault) {
    EXPECT_EQ(window->pitchKind, Kind::Relative);
    mouseDragOverCell(5);
    EXPECT_EQ(window->noteDegree,
              orolune::melody::melodyFor(window->currentView(), window->xDotWidth, variedTerrain)
                  .degrees);
    EXPECT_TRUE(keptChoice().isEmpty()) << "nothing is kept until the user chooses";
}

// On the map and on the staff alike, A switches to absolute and back: one
// SetNotes each time, with the melody of the same profile (no lookup), and
// the staff drawn anew.
TEST_F(PitchChoiceTest, KeyASwitchesOnTheMapAndOnTheStaff) {
    struct Place {
        const char* what;
        std::function<void()> focus;
    };
    const std::vector<Place> places = {{"map", [this] { tabToMap(); }},
                                       {"staff", [this] { tabToStaff(); }}};
    for (const Place& place : places) {
        openWindow();
        mouseDragOverCell(5);
        const orolune::melody::Degrees relative = window->noteDegree;
        const orolune::melody::Degrees absolute =
            absoluteDegrees(window->currentView(), window->xDotWidth);
        ASSERT_NE(relative, absolute) << "the test needs a region whose two melodies differ";
        const QImage relativeStaff = window->Staff->picture().copy();
        place.focus();
        forgetCalls();

        press(Qt::Key_A);
        EXPECT_EQ(window->pitchKind, Kind::Absolute) << place.what;
        EXPECT_EQ(window->noteDegree, absolute) << place.what;
        EXPECT_EQ(playerCalls(), std::vector<std::string>{"SetNotes"}) << place.what;
        const auto sent = engine_double::callsOf("SetNotes");
        ASSERT_EQ(sent.size(), 1u) << place.what;
        EXPECT_EQ(sent[0].arguments, argumentsOf(absolute)) << place.what;
        EXPECT_FALSE(window->Staff->picture() == relativeStaff) << place.what;
        EXPECT_EQ(keptChoice(), QStringLiteral("absolute")) << place.what;

        forgetCalls();
        press(Qt::Key_A);
        EXPECT_EQ(window->pitchKind, Kind::Relative) << place.what;
        EXPECT_EQ(window->noteDegree, relative) << place.what;
        const auto back = engine_double::callsOf("SetNotes");
        ASSERT_EQ(back.size(), 1u) << place.what;
        EXPECT_EQ(back[0].arguments, argumentsOf(relative)) << place.what;
        EXPECT_TRUE(window->Staff->picture() == relativeStaff) << place.what;
        EXPECT_EQ(keptChoice(), QStringLiteral("relative")) << place.what;
    }
}

// A with a modifier is not the key, and the instrument list keeps the letter
// for its type-ahead.
TEST_F(PitchChoiceTest, OnlyAPlainAOnTheMapOrStaffSwitches) {
    mouseDragOverCell(1);
    struct Press {
        const char* what;
        std::function<void()> focus;
        Qt::KeyboardModifiers modifiers;
    };
    const std::vector<Press> presses = {
        {"instrument list", [this] { window->ToneList->setFocus(); }, Qt::NoModifier},
        {"Ctrl+A on the map", [this] { tabToMap(); }, Qt::ControlModifier},
        {"Shift+A on the map", [this] { tabToMap(); }, Qt::ShiftModifier},
        {"Alt+A on the staff", [this] { tabToStaff(); }, Qt::AltModifier},
    };
    for (const Press& p : presses) {
        p.focus();
        forgetCalls();
        const orolune::melody::Degrees before = window->noteDegree;
        press(Qt::Key_A, p.modifiers);
        EXPECT_EQ(window->pitchKind, Kind::Relative) << p.what;
        EXPECT_EQ(window->noteDegree, before) << p.what;
        EXPECT_TRUE(engine_double::callsOf("SetNotes").empty()) << p.what;
    }
    EXPECT_TRUE(keptChoice().isEmpty());
}

// The start-up scale comes from no profile: the choice changes, the melody
// and the engine do not.
TEST_F(PitchChoiceTest, TheStartUpScaleStaysAsItIs) {
    tabToMap();
    press(Qt::Key_A);
    EXPECT_EQ(window->pitchKind, Kind::Absolute);
    EXPECT_EQ(window->noteDegree, orolune::melody::startUpDegrees());
    EXPECT_TRUE(engine_double::calls().empty());
}

// The choice outlives the window: the next one plays in it, from its first
// selection; the reset keeps the melody and the choice.
TEST_F(PitchChoiceTest, TheChoiceIsKeptForTheNextWindow) {
    tabToMap();
    press(Qt::Key_A);
    openWindow();
    EXPECT_EQ(window->pitchKind, Kind::Absolute);
    mouseDragOverCell(9);
    const orolune::melody::Degrees absolute =
        absoluteDegrees(window->currentView(), window->xDotWidth);
    EXPECT_EQ(window->noteDegree, absolute);
    clickResize();
    EXPECT_EQ(window->noteDegree, absolute);
    EXPECT_EQ(window->pitchKind, Kind::Absolute);
}

// The staff's menu holds the choice as a check entry, checked while the
// window plays in absolute pitch; choosing it switches.
TEST_F(PitchChoiceTest, TheStaffMenuEntryIsCheckedAndSwitches) {
    mouseDragOverCell(5);
    const orolune::melody::Degrees relative = window->noteDegree;
    for (const Kind expected : {Kind::Absolute, Kind::Relative}) {
        bool checkable = false, checkedBefore = false;
        whenMenuShows([&](QMenu* menu) {
            for (QAction* action : menu->actions()) {
                if (!action->text().startsWith(QStringLiteral("Absolute pitch")))
                    continue;
                checkable = action->isCheckable();
                checkedBefore = action->isChecked();
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
            menu->close();
        });
        QTest::mouseClick(window->Staff, Qt::RightButton, {}, {40, 40});
        QTest::qWait(50);
        EXPECT_TRUE(checkable);
        EXPECT_EQ(checkedBefore, expected == Kind::Relative);
        EXPECT_EQ(window->pitchKind, expected);
    }
    EXPECT_EQ(window->noteDegree, relative);
}

// The map's keyboard menu holds the same entry; its check follows the
// choice whichever way it was made.
TEST_F(PitchChoiceTest, TheMapsKeyboardMenuHoldsTheEntryToo) {
    mouseDragOverCell(5);
    tabToMap();
    bool found = false, checked = false, choose = true;
    window->parts.companions->mapMenu().popUp = [&](QMenu& menu, const QPoint&) {
        for (QAction* action : menu.actions()) {
            if (!action->text().startsWith(QStringLiteral("Absolute pitch")))
                continue;
            found = action->isCheckable();
            checked = action->isChecked();
            if (choose)
                action->trigger();
            return;
        }
    };
    press(Qt::Key_Menu);
    EXPECT_TRUE(found);
    EXPECT_FALSE(checked);
    EXPECT_EQ(window->pitchKind, Kind::Absolute);
    EXPECT_EQ(window->noteDegree, absoluteDegrees(window->currentView(), window->xDotWidth));

    choose = false;
    press(Qt::Key_Menu);
    EXPECT_TRUE(checked) << "checked after the menu chose absolute pitch";
    press(Qt::Key_A);
    press(Qt::Key_Menu);
    EXPECT_FALSE(checked) << "unchecked after A chose relative pitch";
    EXPECT_EQ(window->pitchKind, Kind::Relative);
}

}  // namespace
