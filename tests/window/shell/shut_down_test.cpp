// Shut-down: however the window closes, the engine is stopped and the grid
// closed, once each and in that order, and the program ends.
#include <QCloseEvent>
#include <QTimer>
#include <functional>
#include <string>

#include "tests/window/shell/started_window.h"
#include "window/toolkit/command_button.h"

namespace {

std::vector<std::string> callNames() {
    std::vector<std::string> names;
    for (const auto& call : engine_double::calls())
        names.push_back(call.name);
    return names;
}

const std::vector<std::string> kShutDown{"StopPlay", "CloseDataFile"};

class ShutDownTest : public StartedWindowTest {
protected:
    void SetUp() override {
        StartedWindowTest::SetUp();
        show();
    }

    // Runs the program's event loop, does `close` in it, and tells whether the
    // loop ended by itself (as the program does once its window is gone).
    static bool programEndsAfter(const std::function<void()>& close) {
        bool timedOut = false;
        QTimer closer;
        closer.setSingleShot(true);
        QObject::connect(&closer, &QTimer::timeout, close);
        QTimer safety;
        safety.setSingleShot(true);
        QObject::connect(&safety, &QTimer::timeout, [&] {
            timedOut = true;
            QCoreApplication::exit(2);
        });
        closer.start(0);
        safety.start(10000);
        QCoreApplication::exec();
        return !timedOut;
    }
};

TEST_F(ShutDownTest, QuitButtonClickStopsThenCloses) {
    EXPECT_TRUE(programEndsAfter([this] { QTest::mouseClick(window->Quit, Qt::LeftButton); }));
    EXPECT_EQ(callNames(), kShutDown);
    EXPECT_FALSE(window->isVisible());
}

// The frame's close button reaches the window as the window system's close.
TEST_F(ShutDownTest, CloseByTheFrameStopsThenCloses) {
    bool accepted = false;
    EXPECT_TRUE(programEndsAfter([&] {
        QCloseEvent frameClose;
        QCoreApplication::sendEvent(window->windowHandle(), &frameClose);
        accepted = frameClose.isAccepted();
    }));
    EXPECT_EQ(callNames(), kShutDown);
    EXPECT_TRUE(accepted);  // never refused
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ShutDownTest, SecondCloseDoesNotStopTheEngineAgain) {
    QTest::mouseClick(window->Quit, Qt::LeftButton);
    window->show();
    window->close();
    QCloseEvent frameClose;
    QCoreApplication::sendEvent(window->windowHandle(), &frameClose);
    window->unload();
    EXPECT_EQ(callNames(), kShutDown);
}

TEST_F(ShutDownTest, QuitByKeyboardStopsThenCloses) {
    window->Quit->setFocus();
    QTest::keyClick(window->Quit, Qt::Key_Space);
    EXPECT_EQ(callNames(), kShutDown);
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
