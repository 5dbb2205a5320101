#include "window/access/window_access.h"

#include <QEvent>
#include <QLocale>

#include "window/access/access_factory.h"
#include "window/access/announcer.h"
#include "window/access/map_access.h"
#include "window/access/parted_widget.h"
#include "window/access/spoken_words.h"
#include "window/access/staff_access.h"
#include "window/conrtol.h"
#include "window/hook_chain.h"
#include "window/toolkit/command_button.h"
#include "window/toolkit/line_shape.h"
#include "window/toolkit/list_box.h"
#include "window/toolkit/picture_box.h"
#include "window/window_keyboard.h"

WindowAccess::WindowAccess(Conrtol& window)
    : QObject(&window),
      window_(window),
      announcer_(new Announcer(&window)),
      map_(std::make_unique<MapAccess>(window, window.keyboard->map(), *announcer_)),
      staff_(std::make_unique<StaffAccess>(window, window.keyboard->staff(), *announcer_)) {
    // A plain widget would be a filler; the window is a frame, named by its
    // title and described by its instruction.
    accessibility::registerInterface(&window, [](QObject* object) -> QAccessibleInterface* {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    });
    accessibility::registerInterface(announcer_, [](QObject* object) -> QAccessibleInterface* {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    });
    accessibility::registerInterface(
        window.Cross, [this](QObject* object) -> QAccessibleInterface* {
            accessibility::PartedWidgetParts parts;
            parts.name = [] { return SpokenWords::profileName(); };
            parts.description = [this] { return profileDescription(); };
            return new accessibility::PartedWidget(static_cast<QWidget*>(object),
                                                   QAccessible::Chart, std::move(parts));
        });
    nameControls();

    // The keyboard's own reactions first (the cursor recentred, the melody
    // playing again), then what is said of them.
    MapKeys& mapKeys = window.keyboard->map();
    StaffKeys& staffKeys = window.keyboard->staff();
    mapKeys.onViewShown = [this, before = mapKeys.onViewShown] {
        if (before)
            before();
        map_->viewShown();
    };
    // A route drawn on the view is told as a new view is.
    alsoCall(window.onRouteDrawn, [this] { map_->viewShown(); });
    mapKeys.onCursorMoved = [this, before = mapKeys.onCursorMoved] {
        if (before)
            before();
        map_->cursorMoved();
    };
    staffKeys.onNoteMoved = [this, before = staffKeys.onNoteMoved] {
        if (before)
            before();
        staff_->noteMoved();
    };
    staffKeys.play().onChange = [this, before = staffKeys.play().onChange](PlayState state) {
        if (before)
            before(state);
        staff_->playChanged(state);
    };
    window.Map->installEventFilter(this);
    window.Staff->installEventFilter(this);
    window.installEventFilter(this);
}

WindowAccess::~WindowAccess() {
    window_.Map->removeEventFilter(this);
    window_.Staff->removeEventFilter(this);
    window_.removeEventFilter(this);
    accessibility::unregisterInterface(&window_);
    accessibility::unregisterInterface(window_.Cross);
    accessibility::unregisterInterface(announcer_);
    // The keyboard's hooks into this object went with the keyboard.
}

// Names that Qt's own accessible objects read from the widgets; set again
// when the language changes.
void WindowAccess::nameControls() {
    window_.setAccessibleDescription(SpokenWords::instruction());
    window_.ToneList->setAccessibleName(SpokenWords::instrumentListName());
    window_.Resize->setAccessibleName(SpokenWords::resizeButtonName());
    window_.Quit->setAccessibleName(SpokenWords::quitButtonName());
}

QString WindowAccess::profileDescription() const {
    // The diagonal is shown while the profile of a chosen view is drawn; the
    // reset clears the profile and hides it.
    return SpokenWords::profileRange(window_.CrossLine->shown(), window_.altMin, window_.altMax,
                                     QLocale());
}

bool WindowAccess::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == window_.Map)
            map_->focusGained();
        else if (watched == window_.Staff)
            staff_->focusGained();
    } else if (event->type() == QEvent::LanguageChange && watched == &window_) {
        nameControls();
    }
    return false;
}
