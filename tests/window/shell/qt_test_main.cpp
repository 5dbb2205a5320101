// GoogleTest main for window tests: one QApplication for the whole process,
// on the offscreen platform unless the caller chose another.
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Read by the thread checker at start-up, when a build carries it. Qt's own
// worker threads (image conversion and backing-store copies in its thread
// pool) synchronise inside the Qt libraries, which are not built for the
// checker; it sees only their memory calls and takes them for races. Those
// calls are ignored; the window's own code stays checked. Likewise
// libinstpatch, through which FluidSynth reads the SoundFont for the WAV
// export: it registers its handlers under a GLib lock whose unlock the
// checker takes for one of an unlocked mutex.
extern "C" __attribute__((visibility("default"), used)) const char* __tsan_default_suppressions() {
    return "called_from_lib:libQt6Core.so.6\n"
           "called_from_lib:libQt6Gui.so.6\n"
           "called_from_lib:libglib-2.0.so.0\n"
           "called_from_lib:libinstpatch-1.0.so.2\n";
}

// Read by the leak checker when a build carries it. Under load, a keyboard
// test now and then leaves one small object that Qt Core allocated for itself
// (no frame of ours on its stack) unreleased when the process ends. Leaks
// allocated inside Qt Core are ignored; what the window's own code allocates
// stays checked.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libQt6Core.so.6\n";
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window keeps a setting (its pitch mapping): each test process keeps
    // its own in a folder of its own, and never reads or writes the user's.
    const QTemporaryDir settings;
    if (!settings.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
