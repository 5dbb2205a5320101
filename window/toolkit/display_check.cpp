/*
 * Checks, before Qt starts, that some platform Qt would try can reach its display. displaySettings
 * reads the environment, with -platform and -display arguments overriding it. checkDisplay splits
 * the platform request and tries each name in order: X through xcb, Wayland by connecting to its
 * socket. It returns the first success, holding any X connection in a HeldDisplay, or else every
 * reason joined. Platform names other than xcb and wayland are not probed and pass at once.
 */
#include "window/toolkit/display_check.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace toolkit {
namespace {

std::string environment(const char* name, bool& set) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset, and both cases give an empty string.
    set = value != nullptr && *value != '\0';
    return set ? value : "";
}

// The platform names of a request such as "wayland;xcb" or "vnc:size=800x600",
// without their options.
std::vector<std::string> platformNames(std::string_view request) {
    std::vector<std::string> names;
    // "wayland;xcb:opt" yields "wayland" then "xcb". Empty entries, as between the two separators
    // of ";;", are dropped.
    while (!request.empty()) {
        const auto end = request.find(';');
        std::string_view entry = request.substr(0, end);
        entry = entry.substr(0, entry.find(':'));
        if (!entry.empty())
            names.emplace_back(entry);
        if (end == std::string_view::npos)
            break;
        request.remove_prefix(end + 1);
    }
    return names;
}

// Tries the X display; an empty reason when it opens, with the connection
// kept in held. An X server whose last client has just left resets itself
// and refuses connections for a moment, so a refusal is tried again a few
// times within half a second.
std::string openX(const DisplaySettings& settings, HeldDisplay& held) {
    if (!settings.displaySet)
        return "DISPLAY is not set";
    constexpr int kAttempts = 5;
    constexpr auto kPause = std::chrono::milliseconds(100);
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        // xcb_connect returns a connection object even when it fails, so a failed one is still
        // given to xcb_disconnect to be freed.
        xcb_connection_t* connection = xcb_connect(settings.display.c_str(), nullptr);
        if (xcb_connection_has_error(connection) == 0) {
            held = HeldDisplay(connection);
            return "";
        }
        xcb_disconnect(connection);
        // No pause after the last attempt, so there are at most four pauses of 100 ms.
        if (attempt < kAttempts)
            std::this_thread::sleep_for(kPause);
    }
    return "DISPLAY=" + settings.display + " cannot be opened";
}

// Tries the Wayland compositor's socket; an empty reason when it answers.
std::string openWayland(const DisplaySettings& settings) {
    // Without WAYLAND_DISPLAY the name is "wayland-0". A name not starting with '/' is taken as
    // relative to XDG_RUNTIME_DIR.
    const std::string name = settings.waylandDisplaySet ? settings.waylandDisplay : "wayland-0";
    const std::string path = name.starts_with('/') ? name : settings.runtimeFolder + "/" + name;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    bool answered = false;
    // A relative name with no runtime folder cannot be placed and counts as unanswered. The strict
    // size test leaves room in sun_path for the terminating null that memcpy copies.
    if ((name.starts_with('/') || !settings.runtimeFolder.empty()) &&
        path.size() < sizeof address.sun_path) {
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        // The probe socket is opened close-on-exec and closed whether or not the connect
        // succeeded.
        const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        answered = socket >= 0 && ::connect(socket, reinterpret_cast<const sockaddr*>(&address),
                                            sizeof address) == 0;
        if (socket >= 0)
            ::close(socket);
    }
    return answered ? "" : "WAYLAND_DISPLAY=" + name + " cannot be opened";
}

}  // namespace

HeldDisplay::HeldDisplay(HeldDisplay&& other) noexcept : connection_(other.connection_) {
    other.connection_ = nullptr;
}

HeldDisplay& HeldDisplay::operator=(HeldDisplay&& other) noexcept {
    if (this != &other) {
        // This object's own connection is released before it takes the other's.
        close();
        connection_ = other.connection_;
        other.connection_ = nullptr;
    }
    return *this;
}

HeldDisplay::~HeldDisplay() { close(); }

void HeldDisplay::close() {
    if (connection_)
        xcb_disconnect(connection_);
    connection_ = nullptr;
}

DisplaySettings displaySettings(int argc, char** argv) {
    DisplaySettings settings;
    bool set = false;
    settings.platform = environment("QT_QPA_PLATFORM", set);
    settings.display = environment("DISPLAY", settings.displaySet);
    settings.waylandDisplay = environment("WAYLAND_DISPLAY", settings.waylandDisplaySet);
    settings.runtimeFolder = environment("XDG_RUNTIME_DIR", set);
    // i + 1 < argc ensures the option has a value; ++i then skips past that value. Later
    // occurrences override earlier ones, and an empty -display value counts as unset.
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-platform" || argument == "--platform") {
            settings.platform = argv[++i];
        } else if (argument == "-display" || argument == "--display") {
            settings.display = argv[++i];
            settings.displaySet = !settings.display.empty();
        }
    }
    return settings;
}

orolune::Outcome<HeldDisplay> checkDisplay(const DisplaySettings& settings) {
    // Qt's default here is X, or the Wayland compositor named by the session.
    std::vector<std::string> platforms = platformNames(settings.platform);
    // With no request, xcb is tried first, and wayland second only when WAYLAND_DISPLAY is set.
    if (platforms.empty()) {
        platforms.push_back("xcb");
        if (settings.waylandDisplaySet)
            platforms.push_back("wayland");
    }
    std::string reasons;
    for (const std::string& platform : platforms) {
        // A fresh HeldDisplay for each platform, so a failed X try leaves nothing open.
        HeldDisplay held;
        std::string reason;
        if (platform == "xcb")
            reason = openX(settings, held);
        else if (platform.starts_with("wayland"))
            reason = openWayland(settings);
        if (reason.empty())
            return held;
        // Reasons are joined with "; ", for example "DISPLAY is not set; WAYLAND_DISPLAY=wayland-0
        // cannot be opened".
        reasons += (reasons.empty() ? "" : "; ") + reason;
    }
    return orolune::refuse("no display could be opened (" + reasons + ")");
}

}  // namespace toolkit
