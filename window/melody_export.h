// Saving the melody the window holds, as a MIDI or a WAV file: the staff's
// context menu (right click, or the menu key while the staff has the focus)
// and Ctrl+S / Ctrl+Shift+S anywhere in the window open a save dialog in the
// user's music folder; a failure is shown in a message box and the melody
// goes on playing.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "melody/midi_file.h"
#include "melody/region.h"

class Conrtol;

enum class ExportKind { Midi, Wav };

class MelodyExport : public QObject {
public:
    // Adds the menu and the shortcuts to the window; the window owns the
    // export.
    explicit MelodyExport(Conrtol& window);

    // Asks where to save and saves; nothing happens when the user cancels.
    void save(ExportKind kind);

    // What is saved: the melody the window holds, its region and the
    // instrument selected in the list.
    orolune::melody::Region region() const;
    orolune::melody::Recording recording() const;

    // The dialog's starting file: the music folder and a name from the region.
    QString defaultPath(ExportKind kind) const;

    // Writes the file; the reason when it could not be written (one line).
    std::optional<QString> write(ExportKind kind, const QString& path) const;

    // Shows a failure; a message box unless a test replaces it.
    std::function<void(const QString& message)> reportFailure;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMenu(const QPoint& at);
    QString chooseFile(ExportKind kind) const;

    Conrtol& window;
    QWidget* staff = nullptr;  // the staff whose events open the menu
};
