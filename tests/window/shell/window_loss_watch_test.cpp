// The watch over a window's native window: the X server's word that the
// window was destroyed reaches the handler once, from the event loop; other
// windows' and other kinds of events do not.
#include "window/toolkit/window_loss_watch.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <xcb/xproto.h>

namespace {

// The handler only counts, so each test can read how many losses reached it and when.
class WindowLossWatchTest : public testing::Test {
protected:
    // Asking for winId makes Qt create the native window, so internalWinId is no longer 0.
    void SetUp() override { window.winId(); }  // gives the window its native window

    // Hands the event to the filter as the native dispatcher would, then runs the event loop once
    // so that anything the watch queued can run. It returns whether the filter consumed the event.
    bool deliver(const QByteArray& type, xcb_destroy_notify_event_t event) {
        qintptr result = 0;
        const bool consumed = watch.nativeEventFilter(type, &event, &result);
        QCoreApplication::processEvents();
        return consumed;
    }

    // Both the event and window fields carry the same id. The type parameter lets other response
    // types reuse the same bytes.
    xcb_destroy_notify_event_t destroyed(xcb_window_t which, uint8_t type = XCB_DESTROY_NOTIFY) {
        xcb_destroy_notify_event_t event{};
        event.response_type = type;
        event.event = which;
        event.window = which;
        return event;
    }

    xcb_window_t ownId() const { return static_cast<xcb_window_t>(window.internalWinId()); }

    QWidget window;
    int losses = 0;
    toolkit::WindowLossWatch watch{window, [this] { ++losses; }};
};

TEST_F(WindowLossWatchTest, DestroyedWindowCallsTheHandlerOnceFromTheEventLoop) {
    ASSERT_NE(ownId(), 0u);
    xcb_destroy_notify_event_t event = destroyed(ownId());
    qintptr result = 0;
    // The filter reports the event as not consumed, and the count rises only after processEvents.
    // A second destroy of the same window is not counted.
    EXPECT_FALSE(watch.nativeEventFilter("xcb_generic_event_t", &event, &result))
        << "the event goes on to Qt";
    EXPECT_EQ(losses, 0) << "not from inside the event dispatch";
    QCoreApplication::processEvents();
    EXPECT_EQ(losses, 1);
    deliver("xcb_generic_event_t", destroyed(ownId()));
    EXPECT_EQ(losses, 1) << "a window is lost only once";
}

TEST_F(WindowLossWatchTest, SentEventCountsAlike) {
    // X sets the top bit of response_type on events a client sent; the loss still counts, so the
    // watch looks past that bit.
    deliver("xcb_generic_event_t", destroyed(ownId(), XCB_DESTROY_NOTIFY | 0x80));
    EXPECT_EQ(losses, 1);
}

struct OtherEventCase {
    const char* what;
    const char* type;
    bool otherWindow;
    uint8_t responseType;
};

class OtherEventTest : public WindowLossWatchTest,
                       public testing::WithParamInterface<OtherEventCase> {};

TEST_P(OtherEventTest, LeavesTheHandlerAlone) {
    const OtherEventCase c = GetParam();
    // ownId() + 1 names a window that is not the watched one.
    const xcb_window_t which = c.otherWindow ? ownId() + 1 : ownId();
    deliver(c.type, destroyed(which, c.responseType));
    EXPECT_EQ(losses, 0) << c.what;
}

// Each case differs from a counted loss in one respect: the window, the kind of X event, or the
// native event type name.
INSTANTIATE_TEST_SUITE_P(
    Events, OtherEventTest,
    testing::Values(
        OtherEventCase{"another window destroyed", "xcb_generic_event_t", true, XCB_DESTROY_NOTIFY},
        OtherEventCase{"the window unmapped", "xcb_generic_event_t", false, XCB_UNMAP_NOTIFY},
        OtherEventCase{"not an X event", "windows_generic_MSG", false, XCB_DESTROY_NOTIFY}));

}  // namespace
