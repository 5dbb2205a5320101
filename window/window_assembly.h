// The program's window with every part built on it: the control class and
// the parts that listen to it, put together in one place, in the order in
// which they hear its news. The program and the tests build the window here.
#pragma once

#include "window/export/melody_export.h"
#include "window/routes/map_routes.h"
#include "window/shell/conrtol.h"

class CompanionWindows;
class WindowAccess;
class WindowKeyboard;

// The parts, kept and deleted by the window.
struct WindowParts {
    MelodyExport* exporter = nullptr;        // saving the melody as MIDI or WAV
    MapRoutes* routes = nullptr;             // routes opened from files or drawn on the map
    WindowKeyboard* keyboard = nullptr;      // the map and the staff by keys, the views' history
    WindowAccess* access = nullptr;          // what the screen reader finds and is told
    CompanionWindows* companions = nullptr;  // the profile table, the key list, the map's menu
};

// How the parts ask the user for files: the file dialogs, unless a test
// answers instead.
struct FileChoices {
    MapRoutes::ChooseFile route = MapRoutes::chooseInDialog;
    MelodyExport::ChooseFile save = MelodyExport::chooseInDialog;
};

// Builds every part on `window`. Each news of the window reaches the
// keyboard first (its cursor, its history of views, the pause), then the
// screen reader's side, then the profile table.
WindowParts assembleWindow(Conrtol& window, FileChoices choices = {});

// The window as the program shows it.
class OroluneWindow : public Conrtol {
public:
    explicit OroluneWindow(FileChoices choices = {})
        : parts(assembleWindow(*this, std::move(choices))) {}

    const WindowParts parts;
};
