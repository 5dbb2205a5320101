/*
 * Gives each map test a new OroluneWindow in its start-up state, with the engine double's answers
 * reset and its recorded calls emptied. Helpers read back the recorded PointGetAltitude and
 * SetNotes calls and the pixels of the map, cross and staff pictures.
 */
#include "tests/window/map/map_window_fixture.h"

#include "window/toolkit/picture_box.h"
#include "window/toolkit/twips.h"

void MapWindowTest::SetUp() {
    answerWith(nullptr);
    window = std::make_unique<OroluneWindow>();
    window->setUpStartUpState();
    // The window's own start-up calls are dropped here, so a test sees only the calls it causes.
    forgetCalls();
}

void MapWindowTest::TearDown() {
    answerWith(nullptr);
    window.reset();
}

// Writes the bounds directly; a begin above its end, as in 345..0, gives a mirrored view.
void MapWindowTest::setView(double xBegin, double yBegin, double xEnd, double yEnd) {
    window->xBegin = xBegin;
    window->yBegin = yBegin;
    window->xEnd = xEnd;
    window->yEnd = yEnd;
}

std::vector<Lookup> MapWindowTest::lookups() {
    std::vector<Lookup> result;
    for (const auto& call : engine_double::callsOf("PointGetAltitude"))
        result.push_back(Lookup{call.arguments.at(0), call.arguments.at(1)});
    return result;
}

std::vector<std::vector<double>> MapWindowTest::setNotesCalls() {
    std::vector<std::vector<double>> result;
    for (const auto& call : engine_double::callsOf("SetNotes"))
        result.push_back(call.arguments);
    return result;
}

QRgb MapWindowTest::mapPixel(int x, int y) const {
    // Setting the alpha byte to full makes colours compare equal whatever alpha the picture
    // stores.
    return window->Map->picture().pixel(x, y) | 0xFF000000u;
}
QRgb MapWindowTest::crossPixel(int x, int y) const {
    return window->Cross->picture().pixel(x, y) | 0xFF000000u;
}
QRgb MapWindowTest::staffPixel(int x, int y) const {
    return window->Staff->picture().pixel(x, y) | 0xFF000000u;
}
