// Saving the melody from the window: the staff's context menu (right click
// and the menu key), Ctrl+S and Ctrl+Shift+S, the default file in the music
// folder named after the region, what the files hold before and after a
// selection and after the reset, and a failure shown without stopping the
// melody. The save dialog is answered by the test: a file, a folder (the
// default file name in it) or nothing (cancelled).
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "gridfile/grid_format.h"
#include "gridfile/grid_header.h"
#include "melody/profile.h"
#include "tests/melody/smf_reader.h"
#include "tests/window/shell/started_window.h"
#include "window/export/melody_export.h"

namespace {

namespace fs = std::filesystem;

// Altitudes that rise to the south-east, some sea in the north-west corner.
double slope(double row, double column) {
    if (row < 300 && column < 300)
        return -1;
    return std::fmod(row * 1.7 + column * 0.9, 3000);
}

class ExportTest : public StartedWindowTest {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("orolune-export-test-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        previousFolder = fs::current_path();
        fs::current_path(folder);  // the window reads out.dat (and its header) here
        choices.save = [this](QWidget&, ExportKind, const QString& defaultPath) {
            return answerOf(defaultPath);
        };
        StartedWindowTest::SetUp();
        window->parts.exporter->reportFailure = [this](const QString& message) {
            failures.push_back(message);
        };
    }
    void TearDown() override {
        window.reset();
        fs::current_path(previousFolder);
        fs::remove_all(folder);
    }

    void answerDialogWith(const fs::path& path) { dialogAnswer = path; }

    // The dialog's answer: a folder takes the default file name.
    QString answerOf(const QString& defaultPath) const {
        if (!dialogAnswer.empty() && fs::is_directory(dialogAnswer))
            return QString::fromStdString(
                (dialogAnswer / QFileInfo(defaultPath).fileName().toStdString()).string());
        return QString::fromStdString(dialogAnswer.string());
    }
    fs::path dialogAnswer;

    void showActive() {
        show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void select() {
        engine_double::setAltitudeRule(slope);
        window->mapPress(1, 0, 1035, 750);
        window->mapRelease(1, 0, 2070, 1500);
        engine_double::clearCalls();
    }

    // The sixteen keys of the first loop of a saved MIDI file, and its program.
    struct Saved {
        std::vector<int> keys;
        int program = -1;
        std::string region;
        std::size_t notes = 0;
    };
    Saved readMidi(const fs::path& path) {
        Saved saved;
        const smf_reader::Smf smf = smf_reader::Reader(smf_reader::fileBytes(path)).read();
        EXPECT_EQ(smf.tracks.size(), 2u);
        if (smf.tracks.size() != 2)
            return saved;
        const auto notes = smf_reader::notesOf(smf.tracks[1]);
        saved.notes = notes.size();
        for (std::size_t i = 0; i < 16 && i < notes.size(); ++i)
            saved.keys.push_back(notes[i].key);
        for (const auto& e : smf.tracks[1]) {
            if ((e.status & 0xF0) == 0xC0)
                saved.program = e.data[0];
            if (e.status == 0xFF && e.metaType == 0x01)
                saved.region = smf_reader::textOf(e);
        }
        return saved;
    }

    static std::vector<int> keysOf(const std::array<int16_t, 16>& degrees) {
        static constexpr int kScale[] = {72, 74, 76, 77, 79, 81, 83, 84, 86};
        std::vector<int> keys;
        for (int16_t d : degrees)
            keys.push_back(d >= 0 && d <= 8 ? kScale[d] : 120);
        return keys;
    }

    // Runs `act` on the context menu once it shows (it runs its own event loop).
    static void whenPopupShows(std::function<void(QMenu*)> act, int triesLeft = 200) {
        QTimer::singleShot(10, [act, triesLeft] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                menu && menu->isVisible())
                act(menu);
            else if (triesLeft > 0)
                whenPopupShows(act, triesLeft - 1);
        });
    }

    fs::path folder, previousFolder;
    std::vector<QString> failures;
};

// Before any selection the start-up scale is saved, with the selected instrument.
TEST_F(ExportTest, CtrlSSavesTheStartUpScale) {
    showActive();
    answerDialogWith(folder / "startup.mid");
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(fs::exists(folder / "startup.mid"));
    const Saved saved = readMidi(folder / "startup.mid");
    EXPECT_EQ(saved.keys,
              (std::vector<int>{72, 74, 76, 77, 79, 81, 83, 84, 72, 74, 76, 77, 79, 81, 83, 84}));
    EXPECT_EQ(saved.notes, 64u) << "four loops";
    EXPECT_EQ(saved.program, 48);
    EXPECT_NE(saved.region.find("start-up"), std::string::npos) << saved.region;
    EXPECT_TRUE(failures.empty());
    EXPECT_TRUE(engine_double::calls().empty()) << "saving asks nothing of the engine";
}

// After a selection the file holds its melody, and the reset (which keeps
// the melody) keeps what is saved; the instrument is the list's selection.
TEST_F(ExportTest, SavesTheMelodyItHoldsThroughSelectionAndReset) {
    showActive();
    select();
    const auto degrees = window->noteDegree;
    ASSERT_NE(keysOf(degrees), keysOf({0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7}));
    window->ToneList->setListIndex(73);
    answerDialogWith(folder / "selected.mid");
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    Saved saved = readMidi(folder / "selected.mid");
    EXPECT_EQ(saved.keys, keysOf(degrees));
    EXPECT_EQ(saved.program, 73);
    EXPECT_NE(saved.region.find("view 272,199.546"), std::string::npos) << saved.region;

    window->resizeClick();
    answerDialogWith(folder / "after-reset.mid");
    QTest::keyClick(window->ToneList, Qt::Key_S, Qt::ControlModifier);
    saved = readMidi(folder / "after-reset.mid");
    EXPECT_EQ(saved.keys, keysOf(degrees));
    EXPECT_NE(saved.region.find("view 272,199.546"), std::string::npos) << saved.region;
}

TEST_F(ExportTest, CtrlShiftSSavesAWav) {
    showActive();
    answerDialogWith(folder / "melody.wav");
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(failures.empty()) << failures.front().toStdString();
    std::ifstream in(folder / "melody.wav", std::ios::binary);
    std::vector<unsigned char> head(44);
    in.read(reinterpret_cast<char*>(head.data()), 44);
    ASSERT_EQ(std::string(head.begin(), head.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(head.begin() + 8, head.begin() + 12), "WAVE");
    EXPECT_EQ(head[22], 2) << "stereo";
    EXPECT_EQ(head[24] | (head[25] << 8) | (head[26] << 16), 44100);
    EXPECT_EQ(head[34], 16) << "16-bit";
    // Four loops of sixteen notes of 200 ms and about a second of release.
    const auto dataBytes = static_cast<double>(fs::file_size(folder / "melody.wav") - 44);
    EXPECT_NEAR(dataBytes / (44100 * 4), 12.8 + 1.0, 0.05);
}

// The context menu, opened by a right click and by the menu key on the
// focused staff, offers both files; its first entry saves the MIDI file.
TEST_F(ExportTest, StaffContextMenuOffersBothFiles) {
    showActive();
    struct Opening {
        const char* how;
        std::function<void()> open;
        int entry;  // 0 MIDI, 1 WAV
        const char* file;
    };
    const std::vector<Opening> openings = {
        {"right click",
         [&] {
             QTest::mouseClick(window->Staff, Qt::RightButton, {}, {40, 40});
         },
         0, "menu.mid"},
        {"menu key",
         [&] {
             window->Staff->setFocus();
             QTest::keyClick(window->Staff, Qt::Key_Menu);
         },
         1, "menu.wav"},
    };
    for (const Opening& o : openings) {
        answerDialogWith(folder / o.file);
        QStringList entries;
        whenPopupShows([&](QMenu* menu) {
            for (QAction* action : menu->actions())
                entries << action->text();
            menu->setActiveAction(menu->actions().at(o.entry));
            QTest::keyClick(menu, Qt::Key_Return);
        });
        o.open();
        QTest::qWait(50);
        // The export's two entries first; after a separator, the profile
        // table's and the choice of absolute pitch.
        EXPECT_EQ(entries.join(QStringLiteral("|")).toStdString(),
                  "MIDIファイルに保存…|WAVファイルに保存…||Profile table…|Absolute pitch\tA")
            << o.how;
        EXPECT_TRUE(fs::exists(folder / o.file)) << o.how;
    }
    EXPECT_TRUE(failures.empty());
}

// A cancelled dialog writes nothing; a failure names the file and the reason
// and leaves the melody playing (no engine call at all).
TEST_F(ExportTest, CancelWritesNothingAndFailureIsShown) {
    showActive();
    answerDialogWith("");
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_TRUE(failures.empty());

    ::mkfifo((folder / "pipe.mid").c_str(), 0600);
    const std::vector<std::pair<fs::path, const char*>> failing = {
        {folder / "pipe.mid", "pipe.mid"},
        {folder / "no" / "such" / "folder" / "x.mid", "x.mid"},
    };
    for (const auto& [path, named] : failing) {
        failures.clear();
        answerDialogWith(path);
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(failures.size(), 1u) << path;
        EXPECT_TRUE(failures[0].contains(QString::fromUtf8(named))) << failures[0].toStdString();
    }
    EXPECT_EQ(fs::status(folder / "pipe.mid").type(), fs::file_type::fifo);
    EXPECT_FALSE(fs::exists(folder / "no"));
    EXPECT_TRUE(engine_double::calls().empty());
}

// Saving over a file keeps its permissions: a private file stays private.
TEST_F(ExportTest, SavingOverAPrivateFileKeepsItPrivate) {
    showActive();
    std::ofstream(folder / "private.mid") << "before";
    ASSERT_EQ(::chmod((folder / "private.mid").c_str(), 0600), 0);
    answerDialogWith(folder / "private.mid");
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(failures.empty());
    struct stat status {};
    ASSERT_EQ(::stat((folder / "private.mid").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_EQ(readMidi(folder / "private.mid").notes, 64u);
}

// Test runs may answer the dialog with a folder: the file takes its default name.
TEST_F(ExportTest, DialogAnsweredWithAFolderTakesTheDefaultName) {
    showActive();
    fs::create_directories(folder / "saved");
    answerDialogWith(folder / "saved");
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(fs::is_regular_file(folder / "saved" / "orolune_startup.mid"));
    EXPECT_TRUE(fs::is_regular_file(folder / "saved" / "orolune_startup.wav"));
    EXPECT_TRUE(failures.empty());
}

// Users see the failure in a message box of the window.
TEST_F(ExportTest, FailureIsAMessageBoxByDefault) {
    showActive();
    window->parts.exporter->reportFailure = nullptr;
    window.reset();
    window = std::make_unique<OroluneWindow>(choices);
    window->load();
    showActive();
    ::mkfifo((folder / "taken.mid").c_str(), 0600);
    answerDialogWith(folder / "taken.mid");
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown = box->text();
        box->accept();
    });
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(shown.contains(QStringLiteral("taken.mid"))) << shown.toStdString();
}

// The dialog starts in the music folder (else home), with a name from the
// region: the view, or longitude/latitude when the grid has a header (read
// by the window at its start).
TEST_F(ExportTest, DefaultFileIsNamedAfterTheRegion) {
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    const QString folderExpected =
        !music.isEmpty() && QDir(music).exists() ? music : QDir::homePath();
    EXPECT_EQ(window->parts.exporter->defaultPath(ExportKind::Midi).toStdString(),
              QDir(folderExpected).filePath(QStringLiteral("orolune_startup.mid")).toStdString());
    select();
    EXPECT_EQ(
        QFileInfo(window->parts.exporter->defaultPath(ExportKind::Wav)).fileName().toStdString(),
        "orolune_view272to544_199.546to399.093.wav");
    // 0.01° a cell: columns 272..544 are 130 + 2.72 .. 5.44 E.
    std::ofstream(folder / "out.hdr") << orolune::grid::headerText({130, 30, 143.6, 47.6});
    window.reset();
    window = std::make_unique<OroluneWindow>(choices);
    window->load();
    select();
    EXPECT_EQ(
        QFileInfo(window->parts.exporter->defaultPath(ExportKind::Midi)).fileName().toStdString(),
        "orolune_lon132.72to135.44_lat43.6091to45.6045.mid");
}

// In absolute pitch the file holds the melody over the terrain's range, and
// its text event names the mapping and the range after the region: the range
// the grid's header records, else 0 to 4000 m. Relative pitch, the default,
// adds nothing to the text.
TEST_F(ExportTest, AbsolutePitchIsSavedAndNamedWithItsRange) {
    struct Case {
        const char* what;
        std::optional<orolune::grid::AltitudeRange> recorded;
        double low, high;
        const char* named;
    };
    const std::vector<Case> cases = {
        {"a header with the range", orolune::grid::AltitudeRange{500, 2500}, 500, 2500,
         "; absolute pitch: 500 to 2500 m"},
        {"a header without it", std::nullopt, 0, 4000, "; absolute pitch: 0 to 4000 m"},
    };
    for (const Case& c : cases) {
        std::ofstream(folder / "out.dat", std::ios::binary)
            << std::string(orolune::grid::kFileBytes, '\0');
        std::ofstream(folder / "out.hdr")
            << orolune::grid::headerText({130, 30, 143.6, 47.6}, std::nullopt, c.recorded);
        window.reset();
        window = std::make_unique<OroluneWindow>(choices);
        window->load();
        window->parts.exporter->reportFailure = [this](const QString& message) {
            failures.push_back(message);
        };
        showActive();
        select();

        answerDialogWith(folder / "relative.mid");
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        const Saved relative = readMidi(folder / "relative.mid");
        EXPECT_EQ(relative.region.find("pitch"), std::string::npos)
            << c.what << ": " << relative.region;

        window->setPitchKind(orolune::melody::PitchMapping::Kind::Absolute);
        // The degrees over the range, worked out here from the same samples.
        const orolune::melody::Profile profile =
            orolune::melody::melodyFor(window->currentView(), window->xDotWidth, slope).profile;
        std::array<int16_t, 16> expected{};
        for (int k = 0; k < 16; ++k) {
            const double altitude =
                profile.samples.at(orolune::melody::noteSample(k, window->xDotWidth));
            expected[static_cast<std::size_t>(k)] =
                altitude < 0
                    ? -1
                    : static_cast<int16_t>(std::clamp(
                          std::nearbyint((altitude - c.low) / (c.high - c.low) * 8), 0.0, 8.0));
        }
        answerDialogWith(folder / "absolute.mid");
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        const Saved absolute = readMidi(folder / "absolute.mid");
        EXPECT_EQ(absolute.keys, keysOf(expected)) << c.what;
        EXPECT_NE(absolute.keys, relative.keys) << c.what;
        const std::string named = c.named;
        ASSERT_GE(absolute.region.size(), named.size()) << c.what;
        EXPECT_EQ(absolute.region.substr(absolute.region.size() - named.size()), named)
            << c.what << ": " << absolute.region;
        EXPECT_EQ(absolute.region.substr(0, absolute.region.size() - named.size()), relative.region)
            << c.what;
        window->setPitchKind(orolune::melody::PitchMapping::Kind::Relative);
    }
    EXPECT_TRUE(failures.empty());
}

// The export asks its source for the melody, the instrument and the
// region's words, and nothing of the window: any widget can hold it.
TEST(ExportOfAnySource, SavesWhatTheSourceGives) {
    struct FixedSource : MelodySource {
        orolune::melody::Degrees degrees() const override {
            return {8, 7, 6, 5, 4, 3, 2, 1, 0, -1, 0, 1, 2, 3, 4, 5};
        }
        int instrument() const override { return 19; }
        RegionWords region() const override {
            return {"Orolune: a region of another kind", "orolune_another_kind"};
        }
    };
    QWidget window;
    QWidget* staff = new QWidget(&window);
    auto* exporter = new MelodyExport(window, *staff, std::make_unique<FixedSource>());
    EXPECT_EQ(QFileInfo(exporter->defaultPath(ExportKind::Wav)).fileName().toStdString(),
              "orolune_another_kind.wav");

    const fs::path folder =
        fs::temp_directory_path() / ("orolune-export-source-test-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const auto written =
        exporter->write(ExportKind::Midi, QString::fromStdString((folder / "s.mid").string()));
    ASSERT_TRUE(written) << written.reason();
    const smf_reader::Smf smf = smf_reader::Reader(smf_reader::fileBytes(folder / "s.mid")).read();
    fs::remove_all(folder);
    ASSERT_EQ(smf.tracks.size(), 2u);
    std::vector<int> keys;
    for (const auto& note : smf_reader::notesOf(smf.tracks[1]))
        if (keys.size() < 16)
            keys.push_back(note.key);
    EXPECT_EQ(keys,
              (std::vector<int>{86, 84, 83, 81, 79, 77, 76, 74, 72, 120, 72, 74, 76, 77, 79, 81}));
    std::string region;
    int program = -1;
    for (const auto& e : smf.tracks[1]) {
        if ((e.status & 0xF0) == 0xC0)
            program = e.data[0];
        if (e.status == 0xFF && e.metaType == 0x01)
            region = smf_reader::textOf(e);
    }
    EXPECT_EQ(program, 19);
    EXPECT_EQ(region, "Orolune: a region of another kind");
}

}  // namespace
