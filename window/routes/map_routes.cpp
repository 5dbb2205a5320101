#include "window/routes/map_routes.h"

#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>

#include "melody/route_on_map.h"
#include "routefile/route_module.h"
#include "window/shell/conrtol.h"
#include "window/shell/dll_control.h"
#include "window/shell/shown_route.h"
#include "window/toolkit/picture_box.h"
#include "window/toolkit/polyline_shape.h"

namespace {

// Where a route drawn on a grid without a header is laid for its sampling: a
// small box on the equator, where a degree of longitude and one of latitude
// are nearly the same length, so the samples lie evenly along the drawn line
// as the map shows it. Its length on Earth is then unknown and not given.
constexpr orolune::melody::LonLatBox kUnplacedGrid{0, 0, 0.136, 0.176};

double engineAltitude(double row, double column) {
    return DLLControl::PointGetAltitude(row, column);
}

// A grid position back on Earth, over a grid covering `grid`.
orolune::melody::LonLat lonLatOf(const orolune::melody::GridPoint& cell,
                                 const orolune::melody::LonLatBox& grid) {
    const orolune::melody::LonLatBox at = orolune::melody::viewOnEarth(
        orolune::melody::View{cell.column, cell.row, cell.column, cell.row}, grid);
    return orolune::melody::LonLat{at.west, at.north};
}

}  // namespace

QString MapRoutes::chooseInDialog(QWidget& parent) {
    return QFileDialog::getOpenFileName(
        &parent, MapRoutes::tr("Open route"), QDir::homePath(),
        MapRoutes::tr("Routes (*.gpx *.geojson *.json *.kml);;All files (*)"));
}

MapRoutes::MapRoutes(Conrtol& window, ChooseFile chooseFile)
    : QObject(&window),
      window_(window),
      chooseFile_(std::move(chooseFile)),
      openEntry_(new QAction(MapRoutes::tr("Open route…"), this)) {
    reportRefusal = [this](const QString& message) {
        QMessageBox::warning(&window_, QStringLiteral("Orolune"), message);
    };
    openEntry_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    openEntry_->setShortcutContext(Qt::WindowShortcut);
    connect(openEntry_, &QAction::triggered, this, [this] { chooseAndOpen(); });
    window.addAction(openEntry_);
    reader_ = std::make_unique<orolune::route::RouteModule>();
    window.Map->setAcceptDrops(true);
    window.Map->installEventFilter(this);
}

MapRoutes::~MapRoutes() = default;

void MapRoutes::chooseAndOpen() {
    const QString path = chooseFile_(window_);
    if (!path.isEmpty())
        open(path);
}

// Everything that can refuse is asked before anything on the screen changes.
orolune::Outcome<MapRoutes::OpenedRoute> MapRoutes::readRoute(const QString& path) {
    const std::optional<orolune::melody::LonLatBox>& grid = window_.gridBox();
    if (!grid)
        return orolune::refuse(
            MapRoutes::tr(
                "The grid has no header saying where it lies on Earth, so a route cannot be "
                "placed on it.")
                .toStdString());
    auto file = reader_->read(path.toStdString());
    if (!file)
        return orolune::refuse(file.reason());
    auto placed =
        orolune::melody::routeOnMap(file->points, *grid, window_.mapScreen(), window_.xDataWidth,
                                    window_.yDataWidth, engineAltitude);
    if (!placed)
        return orolune::refuse(file->name + ": " + placed.reason());
    if (!placed->view)
        return orolune::refuse(
            MapRoutes::tr("the route lies too far out for the map to follow it").toStdString());

    auto route = std::make_shared<ShownRoute>();
    route->file = file->name;
    route->cells = std::move(placed->cells);
    route->sampled = std::move(placed->sampled);
    route->onEarth = true;
    return OpenedRoute{std::move(route), *placed->view};
}

// Shown as the drag over the route's box on the whole grid's map would
// leave it.
void MapRoutes::open(const QString& path) {
    auto opened = readRoute(path);
    if (!opened) {
        reportRefusal(MapRoutes::tr("The route cannot be opened: %1")
                          .arg(QString::fromStdString(opened.reason())));
        return;
    }
    window_.showView(ShownView{opened->view, 0, 0, opened->route}, ViewChange::Chosen);
}

// The pointer's positions become grid positions as a release's do, through
// the view on the screen; a press without movement leaves everything as it
// was.
void MapRoutes::finishDrawing() {
    const std::vector<QPointF> pointer = std::move(*drawing_);
    drawing_.reset();
    if (pointer.size() < 2) {
        window_.drawRouteLine();
        return;
    }

    const orolune::melody::View onScreen = window_.currentView();
    const orolune::melody::MapScreen map = window_.mapScreen();
    auto route = std::make_shared<ShownRoute>();
    for (const QPointF& at : pointer)
        route->cells.push_back(orolune::melody::GridPoint{
            orolune::melody::releaseColumn(onScreen, map, static_cast<float>(at.x())),
            orolune::melody::releaseRow(onScreen, map, static_cast<float>(at.y()))});
    const std::optional<orolune::melody::LonLatBox>& header = window_.gridBox();
    const orolune::melody::LonLatBox grid = header ? *header : kUnplacedGrid;
    orolune::melody::RoutePoints points;
    for (const orolune::melody::GridPoint& cell : route->cells)
        points.push_back(lonLatOf(cell, grid));
    auto sampled = orolune::melody::sampleRoute(points, grid, window_.xDotWidth, engineAltitude);
    if (!sampled) {
        window_.drawRouteLine();
        reportRefusal(MapRoutes::tr("The route cannot be played: %1")
                          .arg(QString::fromStdString(sampled.reason())));
        return;
    }
    route->sampled = std::move(*sampled);
    route->onEarth = header.has_value();
    window_.showView(ShownView{window_.currentView(), window_.svxBegin, window_.svyBegin, route},
                     ViewChange::RouteDrawn);
}

void MapRoutes::followPointer(const QMouseEvent& event) {
    const QPointF at = toolkit::PictureBox::twipsAt(event);
    if (drawing_->back() != at)
        window_.RouteLine->addPoint(drawing_->emplace_back(at));
}

bool MapRoutes::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_.Map)
        return false;
    return takeDrop(event) || takePointer(event);
}

// A file dragged over the map may be dropped there; the first one dropped is
// opened.
bool MapRoutes::takeDrop(QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        const QMimeData* data = drag->mimeData();
        if (data && data->hasUrls() && !data->urls().isEmpty() &&
            data->urls().front().isLocalFile())
            drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QMimeData* data = drop->mimeData();
        if (!data || !data->hasUrls() || data->urls().isEmpty() ||
            !data->urls().front().isLocalFile())
            return true;
        drop->acceptProposedAction();
        open(data->urls().front().toLocalFile());
        return true;
    }
    default:
        return false;
    }
}

// A press with Shift held starts a route instead of a selection: the map's
// own press, moves and release never see it. Its line follows the pointer
// through the view on the screen.
bool MapRoutes::takePointer(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!(mouse->modifiers() & Qt::ShiftModifier))
            return false;
        drawing_ = std::vector<QPointF>{toolkit::PictureBox::twipsAt(*mouse)};
        window_.RouteLine->setPoints(*drawing_);
        window_.RouteLine->setShown(true);
        return true;
    }
    case QEvent::MouseMove:
        if (!drawing_)
            return false;
        followPointer(*static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonRelease:
        if (!drawing_)
            return false;
        followPointer(*static_cast<QMouseEvent*>(event));
        finishDrawing();
        return true;
    default:
        return false;
    }
}
