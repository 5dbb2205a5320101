// Saving the melody the window holds, as a MIDI or a WAV file: the staff's
// context menu (right click, or the menu key while the staff has the focus)
// and Ctrl+S / Ctrl+Shift+S anywhere in the window open a save dialog in the
// user's music folder; a failure is shown in a message box and the melody
// goes on playing.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "common/outcome.h"
#include "melody/midi_file.h"
#include "window/export/melody_source.h"

class QAction;
class QWidget;

enum class ExportKind { Midi, Wav };

class MelodyExport : public QObject {
public:
    // Asks the user where to save a file of `kind`, starting from
    // `defaultPath`: the path, or empty when cancelled.
    using ChooseFile =
        std::function<QString(QWidget& parent, ExportKind kind, const QString& defaultPath)>;
    // The save dialog.
    static QString chooseInDialog(QWidget& parent, ExportKind kind, const QString& defaultPath);

    // Adds the menu to `staff` and the shortcuts to `window`, which owns the
    // export and is the parent of its dialogs; saves what `source` gives.
    MelodyExport(QWidget& window, QWidget& staff, std::unique_ptr<MelodySource> source,
                 ChooseFile chooseFile = chooseInDialog);

    // Asks where to save and saves; nothing happens when the user cancels.
    void save(ExportKind kind);

    // What is saved: the source's melody, instrument and region, in the
    // loops the files repeat it.
    orolune::melody::Recording recording() const;

    // The dialog's starting file: the music folder and a name from the region.
    QString defaultPath(ExportKind kind) const;

    // Writes the file, or is refused with the reason (one line).
    orolune::Outcome<void> write(ExportKind kind, const QString& path) const;

    // Adds an entry of another part of the window at the end of the staff's
    // menu, after the export's own; the menu does not take it over.
    void addMenuEntry(QAction* entry) { otherEntries_.append(entry); }

    // Shows a failure; a message box unless a test replaces it.
    std::function<void(const QString& message)> reportFailure;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMenu(const QPoint& at);

    QWidget& window_;
    QWidget& staff_;  // the staff whose events open the menu
    std::unique_ptr<MelodySource> source_;
    ChooseFile chooseFile_;
    QList<QAction*> otherEntries_;
};
