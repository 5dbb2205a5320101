#include "window/keys/window_keyboard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

#include "window/shell/conrtol.h"
#include "window/shell/pitch_choice.h"
#include "window/toolkit/picture_box.h"

WindowKeyboard::WindowKeyboard(Conrtol& window)
    : QObject(&window),
      window_(window),
      mapKeys_(window),
      staffKeys_(window),
      marks_(window, mapKeys_, staffKeys_) {
    // After the map's keys have taken the view in (they listen first).
    connect(&window, &Conrtol::viewShown, this, &WindowKeyboard::viewShown);
    connect(&mapKeys_, &MapKeys::cursorMoved, this, [this] { marks_.refresh(); });
    connect(&staffKeys_, &StaffKeys::noteMoved, this, [this] { marks_.refresh(); });
    // One filter for the whole application: it takes the map's and the
    // staff's keys, and sees a mouse press anywhere in the window, which puts
    // the marks away.
    QCoreApplication::instance()->installEventFilter(this);
}

WindowKeyboard::~WindowKeyboard() = default;

// A new view plays, even after a pause, and so does a route drawn on it.
void WindowKeyboard::viewShown() {
    staffKeys_.play().resumeIfPaused();
    marks_.refresh();
}

bool WindowKeyboard::isInWindow(QObject* object) const {
    auto* widget = qobject_cast<QWidget*>(object);
    return widget && widget->window() == &window_;
}

bool WindowKeyboard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (marks_.inUse() && isInWindow(watched))
            marks_.setInUse(false);
        return false;
    case QEvent::FocusIn: {
        if (watched != window_.Map && watched != window_.Staff)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            marks_.setInUse(true);
        else
            marks_.refresh();
        return false;
    }
    case QEvent::FocusOut:
        if (watched == window_.Map || watched == window_.Staff)
            marks_.refresh();
        return false;
    case QEvent::KeyPress: {
        const auto& key = *static_cast<QKeyEvent*>(event);
        bool taken = false;
        // A switches the pitch mapping on the map and the staff alike; the
        // instrument list keeps the letter for its type-ahead.
        if ((watched == window_.Map || watched == window_.Staff) &&
            pitch_choice::isSwitchKey(key)) {
            if (!key.isAutoRepeat())
                window_.switchPitchKind();
            return true;
        }
        if (watched == window_.Map)
            taken = mapKeys_.handleKey(key);
        else if (watched == window_.Staff)
            taken = staffKeys_.handleKey(key);
        if (taken && !marks_.inUse())
            marks_.setInUse(true);
        return taken;
    }
    default:
        return false;
    }
}
