// The program is its one window: create it, run its start-up, make sure the
// engine can also be shut down, show it and run until it is unloaded.
#include <QApplication>

#include "window/conrtol.h"
#include "window/dll_control.h"
#include "window/toolkit/label.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    toolkit::installJapaneseFontSubstitutes();

    Conrtol window;
    window.load();
    DLLControl::CheckUnboundFunctions();
    window.show();
    return application.exec();
}
