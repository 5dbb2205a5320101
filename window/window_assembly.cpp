/*
 * Creates the window's five parts, hands each to the window's adoptPart, then fills the staff and
 * map menus, returning the parts so the caller can reach them.
 */
#include "window/window_assembly.h"

#include <QAction>
#include <memory>
#include <utility>

#include "window/access/window_access.h"
#include "window/export/window_melody.h"
#include "window/keys/window_keyboard.h"
#include "window/shell/pitch_choice.h"
#include "window/table/companion_windows.h"
#include "window/table/map_menu.h"
#include "window/toolkit/picture_box.h"

WindowParts assembleWindow(Conrtol& window, FileChoices choices) {
    WindowParts parts;
    // The window's staff must already exist, since it is dereferenced here; the save choice moves
    // into the exporter.
    parts.exporter = new MelodyExport(window, *window.Staff, std::make_unique<WindowMelody>(window),
                                      std::move(choices.save));
    parts.routes = new MapRoutes(window, std::move(choices.route));
    parts.keyboard = new WindowKeyboard(window);
    // The keyboard is built first because the access part takes it by reference.
    parts.access = new WindowAccess(window, *parts.keyboard);
    parts.companions = new CompanionWindows(window);
    for (QObject* part :
         {static_cast<QObject*>(parts.exporter), static_cast<QObject*>(parts.routes),
          static_cast<QObject*>(parts.keyboard), static_cast<QObject*>(parts.access),
          static_cast<QObject*>(parts.companions)})
        window.adoptPart(part);

    // The menus: the staff's offers saving, then the table and the pitch; the
    // map's the table, the key list, opening a route and the pitch.
    parts.exporter->addMenuEntry(parts.companions->tableEntry());
    parts.companions->mapMenu().addEntry(parts.routes->openEntry());
    QAction* pitchEntry = pitch_choice::makeMenuEntry(window);
    parts.exporter->addMenuEntry(pitchEntry);
    // The same pitch action goes into both menus, so one entry serves both.
    parts.companions->mapMenu().addEntry(pitchEntry);
    return parts;
}
