#include "window/toolkit/window_loss_watch.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <xcb/xproto.h>

namespace toolkit {

WindowLossWatch::WindowLossWatch(QWidget& window, std::function<void()> whenLost)
    : window_(window), whenLost_(std::move(whenLost)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowLossWatch::~WindowLossWatch() {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

// The X server tells a window's own client that the window was destroyed; the
// program's own destruction at exit comes after the watch is gone.
bool WindowLossWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (lost_ || eventType != "xcb_generic_event_t" || !window_.internalWinId())
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_DESTROY_NOTIFY)
        return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    if (destroyed->window != window_.internalWinId())
        return false;
    lost_ = true;
    // Not from inside the event dispatch: the handler may close windows and end the loop.
    QMetaObject::invokeMethod(
        &window_, [this] { whenLost_(); }, Qt::QueuedConnection);
    return false;
}

}  // namespace toolkit
