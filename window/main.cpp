// The program is its one window: build it with its parts, run its start-up,
// make sure the engine can also be shut down, show it and run until it is
// unloaded.
#include <QApplication>
#include <QLocale>
#include <cstdio>

#include "window/shell/dll_control.h"
#include "window/shell/window_language.h"
#include "window/toolkit/display_check.h"
#include "window/toolkit/window_loss_watch.h"
#include "window/window_assembly.h"

int main(int argc, char** argv) {
    // Without a display Qt would abort; the program says why in one line.
    auto display = toolkit::checkDisplay(toolkit::displaySettings(argc, argv));
    if (!display) {
        std::fprintf(stderr, "Orolune: %s\n", display.reason().c_str());
        return display.exitStatus();
    }
    QApplication application(argc, argv);
    display->close();  // Qt holds its own connection now
    // The window's own texts in the user's language, before any is made.
    const auto translator = windowTranslatorFor(QLocale());
    if (translator)
        QCoreApplication::installTranslator(translator.get());

    OroluneWindow window;
    window.load();
    DLLControl::CheckUnboundFunctions();
    // A window destroyed from outside ends the program as its Quit button does.
    toolkit::WindowLossWatch watch(window, [&window] { window.quitClick(); });
    window.show();
    return application.exec();
}
