#include "window/window_keyboard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

#include "window/conrtol.h"
#include "window/pitch_choice.h"
#include "window/toolkit/picture_box.h"

WindowKeyboard::WindowKeyboard(Conrtol& window)
    : QObject(&window),
      window_(window),
      mapBox_(window.Map),
      staffBox_(window.Staff),
      mapKeys_(window),
      marks_(window, mapKeys_, staffKeys_) {
    window.onViewChosen = [this] { mapKeys_.viewChosen(); };
    window.onViewReset = [this] { mapKeys_.viewReset(); };
    // A drawn route's melody plays, as a new view's does.
    window.onRouteDrawn = [this] {
        staffKeys_.play().resumeIfPaused();
        marks_.refresh();
    };
    // A new view plays, even after a pause.
    mapKeys_.onViewShown = [this] {
        staffKeys_.play().resumeIfPaused();
        marks_.refresh();
    };
    staffKeys_.play().melody = [&window] { return window.noteDegree; };
    mapKeys_.onCursorMoved = [this] { marks_.refresh(); };
    staffKeys_.onNoteMoved = [this] { marks_.refresh(); };
    // One filter for the whole application: it takes the map's and the
    // staff's keys, and sees a mouse press anywhere in the window, which puts
    // the marks away.
    QCoreApplication::instance()->installEventFilter(this);
}

WindowKeyboard::~WindowKeyboard() {
    window_.onViewChosen = nullptr;
    window_.onViewReset = nullptr;
    window_.onRouteDrawn = nullptr;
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
        if (watched != mapBox_ && watched != staffBox_)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            marks_.setInUse(true);
        else
            marks_.refresh();
        return false;
    }
    case QEvent::FocusOut:
        if (watched == mapBox_ || watched == staffBox_)
            marks_.refresh();
        return false;
    case QEvent::KeyPress: {
        const auto& key = *static_cast<QKeyEvent*>(event);
        bool taken = false;
        // A switches the pitch mapping on the map and the staff alike; the
        // instrument list keeps the letter for its type-ahead.
        if ((watched == mapBox_ || watched == staffBox_) && pitch_choice::isSwitchKey(key)) {
            if (!key.isAutoRepeat())
                window_.switchPitchKind();
            return true;
        }
        if (watched == mapBox_)
            taken = mapKeys_.handleKey(key);
        else if (watched == staffBox_)
            taken = staffKeys_.handleKey(key);
        if (taken && !marks_.inUse())
            marks_.setInUse(true);
        return taken;
    }
    default:
        return false;
    }
}
