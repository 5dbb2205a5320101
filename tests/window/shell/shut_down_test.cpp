// Shut-down: however the window closes, the engine is stopped and the grid
// closed, once each and in that order, and the program ends.
#include <string>

#include <QCloseEvent>
#include <QSignalSpy>

#include "started_window.h"
#include "toolkit/command_button.h"

namespace {

std::vector<std::string> callNames() {
  std::vector<std::string> names;
  for (const auto& call : engine_double::calls()) names.push_back(call.name);
  return names;
}

const std::vector<std::string> kShutDown{"StopPlay", "CloseDataFile"};

class ShutDownTest : public StartedWindowTest {
 protected:
  void SetUp() override {
    StartedWindowTest::SetUp();
    show();
  }
};

TEST_F(ShutDownTest, QuitButtonClickStopsThenCloses) {
  QSignalSpy lastWindowClosed(qApp, &QGuiApplication::lastWindowClosed);
  QTest::mouseClick(window->Quit, Qt::LeftButton);
  EXPECT_EQ(callNames(), kShutDown);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(lastWindowClosed.count(), 1);  // with the window gone, the program ends
}

// The frame's close button reaches the window as the window system's close.
TEST_F(ShutDownTest, CloseByTheFrameStopsThenCloses) {
  QSignalSpy lastWindowClosed(qApp, &QGuiApplication::lastWindowClosed);
  QCloseEvent frameClose;
  QCoreApplication::sendEvent(window->windowHandle(), &frameClose);
  EXPECT_EQ(callNames(), kShutDown);
  EXPECT_TRUE(frameClose.isAccepted());  // never refused
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(lastWindowClosed.count(), 1);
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
