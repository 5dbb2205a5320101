/*
 * Builds the staff's menu and two window shortcuts that all lead to save. Save asks chooseFile_
 * for a path, then writes the recording taken from the source at that moment. The chooser and the
 * failure report are held as functions, so a test can replace the dialog and the message box. A
 * MIDI recording becomes bytes written whole; a WAV target is checked, then rendered and written.
 * A refused write returns an Outcome whose reason is shown to the user.
 */
#include "window/export/melody_export.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QShortcut>
#include <QStandardPaths>
#include <span>
#include <vector>

#include "melody/wav/melody_wav.h"
#include "melody/wav/wav_file.h"
#include "platform/files/whole_file.h"

namespace {

struct KindText {
    const char* menuEntry;
    const char* title;
    const char* filter;
    const char* extension;
};

// Each kind's menu entry, dialog title, filter and extension; any kind other than Midi gets the
// WAV texts.
KindText textOf(ExportKind kind) {
    if (kind == ExportKind::Midi)
        return {"MIDIファイルに保存…", "MIDIファイルに保存", "MIDIファイル (*.mid *.midi)", ".mid"};
    return {"WAVファイルに保存…", "WAVファイルに保存", "WAVファイル (*.wav)", ".wav"};
}

// Falls back to the home folder when the platform names no music folder or the named one does not
// exist, so the dialog starts in a folder that is there.
QString musicFolder() {
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    if (!music.isEmpty() && QDir(music).exists())
        return music;
    return QDir::homePath();
}

}  // namespace

MelodyExport::MelodyExport(QWidget& window, QWidget& staff, std::unique_ptr<MelodySource> source,
                           ChooseFile chooseFile)
    : QObject(&window),
      window_(window),
      staff_(staff),
      source_(std::move(source)),
      chooseFile_(std::move(chooseFile)) {
    // This default report is set in the constructor body so that it can capture this and put the
    // message box over the window.
    reportFailure = [this](const QString& message) {
        QMessageBox::warning(&window_, QStringLiteral("Orolune"), message);
    };
    staff_.installEventFilter(this);
    auto* saveMidi = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), &window_);
    // A window shortcut fires while any widget of the window has the focus, not only the staff.
    saveMidi->setContext(Qt::WindowShortcut);
    connect(saveMidi, &QShortcut::activated, this, [this] { save(ExportKind::Midi); });
    auto* saveWav = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &window_);
    saveWav->setContext(Qt::WindowShortcut);
    connect(saveWav, &QShortcut::activated, this, [this] { save(ExportKind::Wav); });
}

// The staff's menu opens on the right button's release and on the menu key
// while the staff has the focus, the same on every platform; the platform's
// own context menu event, which some send and some do not, is not used, so
// the menu never opens twice.
bool MelodyExport::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &staff_)
        return false;
    switch (event->type()) {
    case QEvent::ContextMenu:
        return true;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::RightButton)
            return false;
        // The position is relative to the staff; showMenu maps it to global coordinates.
        showMenu(mouse->position().toPoint());
        return true;
    }
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Menu)
            return false;
        // The menu key has no pointer position, so the menu opens at the staff's centre.
        showMenu(staff_.rect().center());
        return true;
    default:
        return false;
    }
}

void MelodyExport::showMenu(const QPoint& at) {
    // The two export actions are created by this stack menu and go with it; the added entries are
    // only shown in it.
    QMenu menu(&window_);
    QAction* midi = menu.addAction(QString::fromUtf8(textOf(ExportKind::Midi).menuEntry));
    QAction* wav = menu.addAction(QString::fromUtf8(textOf(ExportKind::Wav).menuEntry));
    if (!otherEntries_.isEmpty()) {
        menu.addSeparator();
        menu.addActions(otherEntries_);
    }
    // exec blocks until the menu closes; a dismissed menu gives null, which matches neither
    // action, and an added entry gives an action that is neither of the two, so save is not called
    // for it.
    const QAction* chosen = menu.exec(staff_.mapToGlobal(at));
    if (chosen == midi)
        save(ExportKind::Midi);
    else if (chosen == wav)
        save(ExportKind::Wav);
}

// Read from the source at each call, so a save takes the melody, instrument and region as they are
// after the user confirms the dialog.
orolune::melody::Recording MelodyExport::recording() const {
    orolune::melody::Recording recording;
    recording.degrees = source_->degrees();
    recording.program = source_->instrument();
    recording.loops = orolune::melody::kDefaultLoops;
    recording.regionText = source_->region().description;
    return recording;
}

QString MelodyExport::defaultPath(ExportKind kind) const {
    // For example, a region stem of "view" with kind Wav gives the music folder joined with
    // view.wav.
    return QDir(musicFolder())
        .filePath(QString::fromStdString(source_->region().fileStem) +
                  QString::fromLatin1(textOf(kind).extension));
}

QString MelodyExport::chooseInDialog(QWidget& parent, ExportKind kind, const QString& defaultPath) {
    const KindText text = textOf(kind);
    return QFileDialog::getSaveFileName(&parent, QString::fromUtf8(text.title), defaultPath,
                                        QString::fromUtf8(text.filter));
}

orolune::Outcome<void> MelodyExport::write(ExportKind kind, const QString& path) const {
    const orolune::melody::Recording made = recording();
    if (kind == ExportKind::Midi)
        return orolune::files::writeFileWhole(path.toStdString(),
                                              orolune::melody::standardMidiFile(made));
    // Refused targets are said before the rendering is paid for.
    if (auto replaceable = orolune::files::refuseUnlessReplaceable(path.toStdString());
        !replaceable)
        return replaceable;
    // A rendering that cannot be prepared is refused in one line: the path, a colon, then the
    // rendering's reason.
    auto rendering = orolune::melody::WavRendering::prepare(made);
    if (!rendering)
        return orolune::refuse(path.toStdString() + ": " + rendering.reason());
    return orolune::melody::writeWavFile(path.toStdString(), *rendering);
}

void MelodyExport::save(ExportKind kind) {
    // The default path is worked out before the dialog opens; an empty answer means the user
    // cancelled, and nothing is written.
    const QString path = chooseFile_(window_, kind, defaultPath(kind));
    if (path.isEmpty())
        return;
    // The reason is shown after a fixed prefix; nothing is retried.
    if (const auto written = write(kind, path); !written)
        reportFailure(QStringLiteral("保存できませんでした: ") +
                      QString::fromStdString(written.reason()));
}
