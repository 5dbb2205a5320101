// Whether the window system that Qt is about to use can be opened, asked
// before the application object is made: Qt ends the whole process with an
// abort, and advice to reinstall it, when its platform will not open.
#pragma once

#include <string>

#include "common/outcome.h"

struct xcb_connection_t;

namespace toolkit {

// The X connection made by the check, held until Qt has its own: an X
// server with no client left resets itself, and refuses connections while
// it does, so closing the check's connection first could refuse Qt's.
class HeldDisplay {
public:
    explicit HeldDisplay(xcb_connection_t* connection = nullptr) : connection_(connection) {}
    HeldDisplay(HeldDisplay&& other) noexcept;
    HeldDisplay& operator=(HeldDisplay&& other) noexcept;
    HeldDisplay(const HeldDisplay&) = delete;
    HeldDisplay& operator=(const HeldDisplay&) = delete;
    ~HeldDisplay();

    void close();

private:
    xcb_connection_t* connection_;
};

// What chooses and reaches the window system: Qt's platform request
// (QT_QPA_PLATFORM or the -platform argument, empty for Qt's default), the
// X display (DISPLAY or the -display argument) and the Wayland socket.
struct DisplaySettings {
    std::string platform;
    bool displaySet = false;
    std::string display;
    bool waylandDisplaySet = false;
    std::string waylandDisplay;
    std::string runtimeFolder;  // XDG_RUNTIME_DIR
};

// The settings of this process, its arguments taking precedence as in Qt.
DisplaySettings displaySettings(int argc, char** argv);

// Done when one of the requested platforms can be opened, or is one that
// needs no display (offscreen, ...), with the X connection it opened;
// refused with a reason that names the display otherwise.
orolune::Outcome<HeldDisplay> checkDisplay(const DisplaySettings& settings);

}  // namespace toolkit
