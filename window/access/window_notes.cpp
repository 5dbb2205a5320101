/*
 * A kept route is read first, from its samples; otherwise the view together with the altitude
 * profile; with neither, the finds are empty.
 */
#include "window/access/window_notes.h"

#include "window/shell/conrtol.h"
#include "window/shell/shown_route.h"

orolune::melody::NoteFinds noteFinds(const Conrtol& window) {
    if (window.profileRoute)
        return orolune::melody::routeNoteFinds(window.profileRoute->sampled, window.xDotWidth);
    if (window.profileView)
        return orolune::melody::viewNoteFinds(*window.profileView, window.xDotWidth,
                                              window.altProfile);
    return {};
}
