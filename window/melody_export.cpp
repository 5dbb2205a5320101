#include "window/melody_export.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QShortcut>
#include <QStandardPaths>
#include <span>
#include <vector>

#include "gridfile/grid_header.h"
#include "melody/wav/melody_wav.h"
#include "melody/wav/wav_file.h"
#include "platform/files/whole_file.h"
#include "window/conrtol.h"
#include "window/toolkit/list_box.h"
#include "window/toolkit/picture_box.h"

namespace {

// The grid the window reads, by the name it opens it with.
const char* const kGridFile = "out.dat";

// For automated runs only: a path here answers the save dialog (an empty
// value cancels it; a folder takes the default file name). Users always get
// the dialog.
const char* const kSavePathVariable = "OROLUNE_SAVE_PATH";

struct KindText {
    const char* menuEntry;
    const char* title;
    const char* filter;
    const char* extension;
};

KindText textOf(ExportKind kind) {
    if (kind == ExportKind::Midi)
        return {"MIDIファイルに保存…", "MIDIファイルに保存", "MIDIファイル (*.mid *.midi)", ".mid"};
    return {"WAVファイルに保存…", "WAVファイルに保存", "WAVファイル (*.wav)", ".wav"};
}

QString musicFolder() {
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    if (!music.isEmpty() && QDir(music).exists())
        return music;
    return QDir::homePath();
}

}  // namespace

MelodyExport::MelodyExport(Conrtol& owner) : QObject(&owner), window(owner) {
    reportFailure = [this](const QString& message) {
        QMessageBox::warning(&window, QStringLiteral("Orolune"), message);
    };
    staff = window.Staff;
    staff->installEventFilter(this);
    auto* saveMidi = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), &window);
    saveMidi->setContext(Qt::WindowShortcut);
    connect(saveMidi, &QShortcut::activated, this, [this] { save(ExportKind::Midi); });
    auto* saveWav = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &window);
    saveWav->setContext(Qt::WindowShortcut);
    connect(saveWav, &QShortcut::activated, this, [this] { save(ExportKind::Wav); });
}

// The staff's menu opens on the right button's release and on the menu key
// while the staff has the focus, the same on every platform; the platform's
// own context menu event, which some send and some do not, is not used, so
// the menu never opens twice.
bool MelodyExport::eventFilter(QObject* watched, QEvent* event) {
    // Compared with the staff kept at the start: while the window is being
    // destroyed its members can no longer be read.
    if (watched != staff)
        return false;
    switch (event->type()) {
    case QEvent::ContextMenu:
        return true;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::RightButton)
            return false;
        showMenu(mouse->position().toPoint());
        return true;
    }
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Menu)
            return false;
        showMenu(staff->rect().center());
        return true;
    default:
        return false;
    }
}

void MelodyExport::showMenu(const QPoint& at) {
    QMenu menu(&window);
    QAction* midi = menu.addAction(QString::fromUtf8(textOf(ExportKind::Midi).menuEntry));
    QAction* wav = menu.addAction(QString::fromUtf8(textOf(ExportKind::Wav).menuEntry));
    const QAction* chosen = menu.exec(window.Staff->mapToGlobal(at));
    if (chosen == midi)
        save(ExportKind::Midi);
    else if (chosen == wav)
        save(ExportKind::Wav);
}

melody::Region MelodyExport::region() const {
    melody::Region region;
    region.view = window.profileView;
    if (region.view)
        if (const auto box = orolune::grid::readGridHeader(kGridFile))
            region.onEarth = melody::viewOnEarth(*region.view, *box);
    return region;
}

melody::Recording MelodyExport::recording() const {
    melody::Recording recording;
    recording.degrees = window.noteDegree;
    const int selected = window.ToneList->listIndex();
    recording.program = selected >= 0 && selected < 128 ? selected : window.toneIndex;
    recording.loops = melody::kDefaultLoops;
    recording.regionText = melody::regionText(region());
    return recording;
}

QString MelodyExport::defaultPath(ExportKind kind) const {
    return QDir(musicFolder())
        .filePath(QString::fromStdString(melody::regionFileStem(region())) +
                  QString::fromLatin1(textOf(kind).extension));
}

QString MelodyExport::chooseFile(ExportKind kind) const {
    if (const char* steered = std::getenv(kSavePathVariable)) {
        const QString answer = QString::fromLocal8Bit(steered);
        if (!answer.isEmpty() && QFileInfo(answer).isDir())
            return QDir(answer).filePath(QFileInfo(defaultPath(kind)).fileName());
        return answer;
    }
    const KindText text = textOf(kind);
    return QFileDialog::getSaveFileName(&window, QString::fromUtf8(text.title), defaultPath(kind),
                                        QString::fromUtf8(text.filter));
}

std::optional<QString> MelodyExport::write(ExportKind kind, const QString& path) const {
    const melody::Recording made = recording();
    if (kind == ExportKind::Midi) {
        if (const auto failure =
                orolune::files::writeFileWhole(path.toStdString(), melody::standardMidiFile(made)))
            return QString::fromStdString(*failure);
        return std::nullopt;
    }
    // Refused targets are said before the rendering is paid for.
    if (const auto refusal = orolune::files::refuseUnlessReplaceable(path.toStdString()))
        return QString::fromStdString(*refusal);
    auto rendering = melody::WavRendering::prepare(made);
    if (!rendering)
        return path + QStringLiteral(": ") + QString::fromStdString(rendering.reason());
    if (const auto written = melody::writeWavFile(path.toStdString(), *rendering); !written)
        return QString::fromStdString(written.reason());
    return std::nullopt;
}

void MelodyExport::save(ExportKind kind) {
    const QString path = chooseFile(kind);
    if (path.isEmpty())
        return;
    if (const auto failure = write(kind, path))
        reportFailure(QStringLiteral("保存できませんでした: ") + *failure);
}
