// Keyboard = mouse: a sequence of keys on the map leaves the window as the
// equivalent mouse actions do (view, melody, map, profile and staff), and its
// last step asks the engine for the same calls in the same order.
#include <QPoint>
#include <string>
#include <vector>

#include "tests/window/keys/keyboard_window_fixture.h"
#include "window/toolkit/picture_box.h"

namespace {

// One thing done to the window, by key or by mouse.
struct Action {
    enum Kind { Key, CellDrag, Drag, ResetClick, ChosenView, Nothing } kind = Nothing;
    int key = 0;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    int digit = 0;               // CellDrag: the cell of this digit
    QPoint from, to;             // Drag: map pixels
    orolune::melody::View view;  // ChosenView: shown as a release shows a view
};

Action key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Action action;
    action.kind = Action::Key;
    action.key = k;
    action.modifiers = modifiers;
    return action;
}
Action shifted(int k) { return key(k, Qt::ShiftModifier); }
Action cell(int digit) {
    Action action;
    action.kind = Action::CellDrag;
    action.digit = digit;
    return action;
}
Action drag(QPoint from, QPoint to) {
    Action action;
    action.kind = Action::Drag;
    action.from = from;
    action.to = to;
    return action;
}
Action resetClick() {
    Action action;
    action.kind = Action::ResetClick;
    return action;
}
Action nothing() { return Action(); }
Action chosenView(orolune::melody::View view) {
    Action action;
    action.kind = Action::ChosenView;
    action.view = view;
    return action;
}

struct EquivalenceCase {
    std::string what;
    std::vector<Action> keys;
    std::vector<Action> mouse;
};

class KeyboardEqualsMouse : public KeyboardWindowTest,
                            public testing::WithParamInterface<EquivalenceCase> {
protected:
    void run(const Action& action) {
        switch (action.kind) {
        case Action::Key:
            press(action.key, action.modifiers);
            break;
        case Action::CellDrag:
            mouseDragOverCell(action.digit);
            break;
        case Action::Drag:
            mouseDrag(action.from, action.to);
            break;
        case Action::ResetClick:
            clickResize();
            break;
        case Action::ChosenView:
            window->showView(ShownView{action.view, window->xBegin, window->yBegin, nullptr},
                             ViewChange::Chosen);
            break;
        case Action::Nothing:
            break;
        }
    }

    // Runs the actions; the engine calls are those of the last one.
    void runAll(const std::vector<Action>& actions, WindowState& after,
                std::vector<engine_double::Call>& lastCalls) {
        for (std::size_t i = 0; i < actions.size(); ++i) {
            forgetCalls();
            run(actions[i]);
        }
        lastCalls = engineCalls();
        after = state();
    }
};

TEST_P(KeyboardEqualsMouse, SameViewCallsAndMelody) {
    const EquivalenceCase& c = GetParam();
    WindowState byKeys, byMouse;
    std::vector<engine_double::Call> keyCalls, mouseCalls;

    tabToMap();
    runAll(c.keys, byKeys, keyCalls);
    openWindow();
    runAll(c.mouse, byMouse, mouseCalls);

    expectSameState(byKeys, byMouse);
    expectSameCalls(keyCalls, mouseCalls);
}

std::vector<EquivalenceCase> cases() {
    std::vector<EquivalenceCase> all;
    for (int digit = 1; digit <= 9; ++digit)
        all.push_back({"digit " + std::to_string(digit), {key(Qt::Key_0 + digit)}, {cell(digit)}});

    // Three deep.
    all.push_back({"digits 7 3 5",
                   {key(Qt::Key_7), key(Qt::Key_3), key(Qt::Key_5)},
                   {cell(7), cell(3), cell(5)}});
    all.push_back({"digits 1 9 2",
                   {key(Qt::Key_1), key(Qt::Key_9), key(Qt::Key_2)},
                   {cell(1), cell(9), cell(2)}});

    // Enter on the cursor's cell; the cursor starts on the centre after each view.
    all.push_back({"Enter on the centre", {key(Qt::Key_Return)}, {cell(5)}});
    all.push_back({"Enter north-east",
                   {key(Qt::Key_Right), key(Qt::Key_Up), key(Qt::Key_Return)},
                   {cell(9)}});
    all.push_back({"Enter south-west past the edges",
                   {key(Qt::Key_Left), key(Qt::Key_Left), key(Qt::Key_Left), key(Qt::Key_Down),
                    key(Qt::Key_Down), key(Qt::Key_Enter)},
                   {cell(1)}});
    all.push_back({"Enter after a zoom starts on the centre",
                   {key(Qt::Key_Left), key(Qt::Key_Return), key(Qt::Key_Return)},
                   {cell(4), cell(5)}});

    // Back one change of view at each depth; from the first, the reset.
    all.push_back({"Backspace at depth 3",
                   {key(Qt::Key_7), key(Qt::Key_3), key(Qt::Key_5), key(Qt::Key_Backspace)},
                   {cell(7), cell(3)}});
    all.push_back({"Backspace at depth 2",
                   {key(Qt::Key_7), key(Qt::Key_3), key(Qt::Key_Backspace)},
                   {cell(7)}});
    all.push_back({"Backspace at depth 1",
                   {key(Qt::Key_7), key(Qt::Key_Backspace)},
                   {cell(7), resetClick()}});
    all.push_back({"Backspace three times from depth 3",
                   {key(Qt::Key_7), key(Qt::Key_3), key(Qt::Key_5), key(Qt::Key_Backspace),
                    key(Qt::Key_Backspace), key(Qt::Key_Backspace)},
                   {cell(7), resetClick()}});
    all.push_back({"Backspace on the whole grid", {key(Qt::Key_Backspace)}, {nothing()}});
    all.push_back({"Backspace after a mouse drag",
                   {cell(7), key(Qt::Key_5), key(Qt::Key_Backspace)},
                   {cell(7)}});
    all.push_back({"Backspace after a reset",
                   {key(Qt::Key_7), key(Qt::Key_0), key(Qt::Key_Backspace)},
                   {cell(7), resetClick(), nothing()}});

    // A third of the view sideways: by whole pixels, the drag over the
    // neighbouring region.
    all.push_back({"Shift+Right",
                   {key(Qt::Key_5), shifted(Qt::Key_Right)},
                   {cell(5), drag({115, 0}, {460, 441})}});
    all.push_back({"Shift+Left",
                   {key(Qt::Key_5), shifted(Qt::Key_Left)},
                   {cell(5), drag({-115, 0}, {230, 441})}});
    all.push_back({"Shift+Up",
                   {key(Qt::Key_5), shifted(Qt::Key_Up)},
                   {cell(5), drag({0, -147}, {345, 294})}});
    all.push_back({"Shift+Down",
                   {key(Qt::Key_5), shifted(Qt::Key_Down)},
                   {cell(5), drag({0, 147}, {345, 588})}});
    // At the edges it stops; on the whole grid it does nothing.
    for (int arrow : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
        all.push_back({"Shift+arrow on the whole grid " + std::to_string(arrow - Qt::Key_Left),
                       {shifted(arrow)},
                       {nothing()}});
    all.push_back({"Shift+Right at the east edge",
                   {key(Qt::Key_9), shifted(Qt::Key_Right)},
                   {cell(9), nothing()}});
    all.push_back({"Shift+Up at the north edge",
                   {key(Qt::Key_9), shifted(Qt::Key_Up)},
                   {cell(9), nothing()}});
    all.push_back({"Shift+Left at the west edge",
                   {key(Qt::Key_1), shifted(Qt::Key_Left)},
                   {cell(1), nothing()}});
    all.push_back({"Shift+Down at the south edge",
                   {key(Qt::Key_1), shifted(Qt::Key_Down)},
                   {cell(1), nothing()}});
    // Columns 0 to 1182.6 (pixel 300): a third is 394.2 columns, but only
    // 177.4 are left before the east edge. Rows 0 to 1596.4 (pixel 400): a
    // third is 532.1 rows, but only 163.6 are left before the south edge.
    const double xEnd = 300.0 * 1360 / 345, yEnd = 400.0 * 1760 / 441;
    all.push_back({"Shift+Right stops at the edge",
                   {drag({0, 0}, {300, 400}), shifted(Qt::Key_Right)},
                   {drag({0, 0}, {300, 400}), chosenView({1360 - xEnd, 0, 1360, yEnd})}});
    all.push_back({"Shift+Down stops at the edge",
                   {drag({0, 0}, {300, 400}), shifted(Qt::Key_Down)},
                   {drag({0, 0}, {300, 400}), chosenView({0, 1760 - yEnd, xEnd, 1760})}});

    // The reset from the keyboard.
    all.push_back({"0 after three zooms",
                   {key(Qt::Key_7), key(Qt::Key_3), key(Qt::Key_0)},
                   {cell(7), cell(3), resetClick()}});
    all.push_back(
        {"Home after a zoom", {key(Qt::Key_7), key(Qt::Key_Home)}, {cell(7), resetClick()}});
    all.push_back({"0 on the whole grid", {key(Qt::Key_0)}, {resetClick()}});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Sequences, KeyboardEqualsMouse, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<EquivalenceCase>& info) {
                             std::string name;
                             for (char ch : info.param.what)
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

}  // namespace
