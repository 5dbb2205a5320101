// Notices when a window's native window is destroyed from outside the
// program (an X client calling XDestroyWindow, as `xdotool windowclose`
// does), which neither closes the widget nor sends it a close request: the
// program would go on running, and playing, without a window.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QWidget>
#include <functional>

namespace toolkit {

class WindowLossWatch : public QAbstractNativeEventFilter {
public:
    // Calls whenLost once, from the event loop, after window's native window
    // is gone. Watches from construction to destruction.
    WindowLossWatch(QWidget& window, std::function<void()> whenLost);
    ~WindowLossWatch() override;
    WindowLossWatch(const WindowLossWatch&) = delete;
    WindowLossWatch& operator=(const WindowLossWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QWidget& window_;
    std::function<void()> whenLost_;
    bool lost_ = false;
};

}  // namespace toolkit
