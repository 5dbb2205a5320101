// The window's frame and controls, its start-up, its shut-down and the
// instrument list's click.
#include "window/shell/conrtol.h"

#include <QCloseEvent>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "common/melody.h"
#include "gridfile/grid_format.h"
#include "gridfile/grid_header.h"
#include "melody/instruments.h"
#include "melody/map_box.h"
#include "melody/rounding.h"
#include "window/shell/dll_control.h"
#include "window/shell/grid_file_check.h"
#include "window/shell/pitch_choice.h"
#include "window/toolkit/command_button.h"
#include "window/toolkit/label.h"
#include "window/toolkit/line_shape.h"
#include "window/toolkit/list_box.h"
#include "window/toolkit/picture_box.h"
#include "window/toolkit/polyline_shape.h"
#include "window/toolkit/twips.h"
#include "window/toolkit/twips_to_pixels.h"

namespace {

constexpr float kClientWidth = 10680;  // twips
constexpr float kClientHeight = 8625;

constexpr uint32_t kBlue = 0x00FF0000;  // 0x00BBGGRR
constexpr uint32_t kWhite = 0x00FFFFFF;

void say(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

// One line on standard error when the grid in the current folder cannot be
// used whole, or is larger than a grid; and one when the header beside a
// usable grid is ignored. The window goes on either way. Gives the header
// beside a usable grid, when it is usable.
std::optional<orolune::grid::GridHeader> reportGridProblem(
    const orolune::grid::GridHeaderReading& header) {
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::current_path(ignored);
    if (const auto problem = gridFileProblem(orolune::grid::kGridFileName)) {
        say(gridProblemLine(orolune::grid::kGridFileName, folder, *problem));
        return std::nullopt;
    }
    if (const auto excess = gridFileExcess(orolune::grid::kGridFileName))
        say(gridExcessLine(orolune::grid::kGridFileName, folder, *excess));
    if (header.ignoredBecause)
        say(gridHeaderLine(orolune::grid::headerPathFor(orolune::grid::kGridFileName).string(),
                           folder, *header.ignoredBecause));
    return header.header;
}

}  // namespace

Conrtol::Conrtol(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Orolune"));
    // The controls keep their places, so the window keeps its size.
    setFixedSize(toolkit::widgetPixelsX(kClientWidth), toolkit::widgetPixelsY(kClientHeight));

    Cross = new toolkit::PictureBox(this);
    Cross->place(120, 120, 5175, 1575);
    Cross->setBackColor(kBlue);

    Map = new toolkit::PictureBox(this);
    Map->place(120, 1800, orolune::melody::kMapWidthTwips, orolune::melody::kMapHeightTwips);

    CrossLine = new toolkit::LineShape(Map);
    CrossLine->setEnds(4200, 1200, 1080, 6000);
    CrossLine->setShown(false);

    TargetLine = new toolkit::LineShape(Map);
    TargetLine->setEnds(840, 1080, 3840, 5760);
    TargetLine->setShown(false);

    RouteLine = new toolkit::PolylineShape(Map);
    RouteLine->setShown(false);

    Staff = new toolkit::PictureBox(this);
    Staff->place(5400, 120, 5175, 1575);
    Staff->setBackColor(kWhite);

    ToneList = new toolkit::ListBox(this);
    ToneList->place(5400, 1920, 5175, 2040);

    Msg = new toolkit::Label(this);
    Msg->place(5520, 4200, 5055, 2655);
    QFont msgFont(QStringLiteral("ＭＳ Ｐゴシック"));
    msgFont.setPointSize(12);
    msgFont.setWeight(QFont::Normal);  // 400
    msgFont.setItalic(false);
    msgFont.setUnderline(false);
    msgFont.setStrikeOut(false);
    Msg->setFont(msgFont);

    Resize = new toolkit::CommandButton(this);
    Resize->place(5520, 7080, 5055, 615);

    Quit = new toolkit::CommandButton(this);
    Quit->place(5520, 7800, 5055, 615);

    // Keyboard focus order; the label takes no focus.
    setTabOrder(Cross, Map);
    setTabOrder(Map, Quit);
    setTabOrder(Quit, Staff);
    setTabOrder(Staff, ToneList);
    setTabOrder(ToneList, Resize);

    Map->onPress = [this](int button, int shift, float x, float y) {
        mapPress(button, shift, x, y);
    };
    Map->onMove = [this](int button, int shift, float x, float y) { mapMove(button, shift, x, y); };
    Map->onRelease = [this](int button, int shift, float x, float y) {
        mapRelease(button, shift, x, y);
    };
    Resize->onClick = [this] { resizeClick(); };
    Quit->onClick = [this] { quitClick(); };
    ToneList->onClick = [this] { toneListClick(); };
}

// The parts go first, the last built first: they watch the controls and
// read the fields, which are still whole while they go.
Conrtol::~Conrtol() {
    while (!parts_.empty()) {
        delete parts_.back();
        parts_.pop_back();
    }
}

void Conrtol::adoptPart(QObject* part) { parts_.emplace_back(part); }

void Conrtol::load() {
    Resize->setCaption(QStringLiteral("元のサイズ"));
    Quit->setCaption(QStringLiteral("終了"));
    Msg->setCaption(QStringLiteral(
        "左の地図で好きな地域を選び、左上から右下に向かってマウスをドラッグしてください。 "
        "起伏が多い地域を選ぶほど面白い音楽が生成されます。"));

    setUpStartUpState();
    pitchKind = pitch_choice::kept();
    emit pitchChanged();
    // The first call binds the engine.
    DLLControl::SetNotes(noteDegree);
    DLLControl::StartPlay();

    DLLControl::OpenDataFile(orolune::grid::kGridFileName);
    // The header is read once, with the grid: it sums the whole grid to see
    // that it is its own.
    const orolune::grid::GridHeaderReading header =
        orolune::grid::inspectGridHeader(orolune::grid::kGridFileName);
    gridBox_ = header.box;
    terrainPitch = orolune::melody::terrainMapping(reportGridProblem(header));
    DrawMap();
    DrawStaff();

    for (const char* name : instruments::kNames)
        ToneList->addEntry(QString::fromLatin1(name));
    // Selecting the entry sends its program through the list's click; the
    // program is then sent once more.
    toneIndex = orolune::melody::kDefaultInstrument;
    ToneList->setListIndex(toneIndex);
    DLLControl::ProgramChange(toneIndex);
}

void Conrtol::setUpStartUpState() {
    // The rising C-major scale, twice.
    noteDegree = orolune::melody::startUpDegrees();

    // Profile column i belongs to map column i.
    Cross->setOuterWidth(Map->outerWidth());

    xDataWidth = orolune::grid::kColumns;
    yDataWidth = orolune::grid::kRows;
    xDotWidth = IntDiv(Map->outerWidth(), toolkit::TPPX());
    yDotWidth = IntDiv(Map->outerHeight(), toolkit::TPPY());
    xBegin = 0;
    yBegin = 0;
    xEnd = xDataWidth;
    yEnd = yDataWidth;
}

void Conrtol::unload() {
    if (unloaded)
        return;
    unloaded = true;
    DLLControl::StopPlay();
    DLLControl::CloseDataFile();
}

void Conrtol::quitClick() { close(); }

void Conrtol::toneListClick() { DLLControl::ProgramChange(ToneList->listIndex()); }

void Conrtol::closeEvent(QCloseEvent* event) {
    unload();
    event->accept();
}
