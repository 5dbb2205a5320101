#include "window/access/window_access.h"

#include <QEvent>
#include <QLocale>

#include "window/access/access_factory.h"
#include "window/access/announcer.h"
#include "window/access/map_access.h"
#include "window/access/parted_widget.h"
#include "window/access/spoken_words.h"
#include "window/access/staff_access.h"
#include "window/keys/window_keyboard.h"
#include "window/shell/conrtol.h"
#include "window/toolkit/command_button.h"
#include "window/toolkit/line_shape.h"
#include "window/toolkit/list_box.h"
#include "window/toolkit/picture_box.h"

WindowAccess::WindowAccess(Conrtol& window, WindowKeyboard& keyboard)
    : QObject(&window),
      window_(window),
      announcer_(new Announcer(&window)),
      map_(std::make_unique<MapAccess>(window, keyboard.map(), *announcer_)),
      staff_(std::make_unique<StaffAccess>(window, keyboard.staff(), *announcer_)) {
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

    // What is said of a view, a route drawn on it, the cursor, the notes and
    // the pause comes after the keyboard's own reactions (the cursor
    // recentred, the melody playing again), which were connected first.
    connect(&window, &Conrtol::viewShown, this, [this] { map_->tellView(); });
    connect(&keyboard.map(), &MapKeys::cursorMoved, this, [this] { map_->tellCursorCell(); });
    connect(&keyboard.staff(), &StaffKeys::noteMoved, this, [this] { staff_->tellNote(); });
    connect(&keyboard.staff().play(), &PlayPause::changed, this,
            [this](PlayState state) { staff_->tellPlay(state); });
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
