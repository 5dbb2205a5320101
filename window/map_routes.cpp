#include "window/map_routes.h"

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>
#include <algorithm>
#include <cstdlib>

#include "gridfile/grid_format.h"
#include "gridfile/grid_header.h"
#include "routefile/route_module.h"
#include "window/conrtol.h"
#include "window/dll_control.h"
#include "window/toolkit/line_shape.h"
#include "window/toolkit/picture_box.h"
#include "window/toolkit/polyline_shape.h"
#include "window/toolkit/twips.h"

namespace {

// For automated runs only: a path here answers the open dialog (an empty
// value cancels it). Users always get the dialog.
const char* const kOpenPathVariable = "OROLUNE_OPEN_PATH";

// Where a route drawn on a grid without a header is laid for its sampling: a
// small box on the equator, where a degree of longitude and one of latitude
// are nearly the same length, so the samples lie evenly along the drawn line
// as the map shows it. Its length on Earth is then unknown and not given.
constexpr orolune::melody::LonLatBox kUnplacedGrid{0, 0, 0.136, 0.176};

double engineAltitude(double row, double column) {
    return DLLControl::PointGetAltitude(row, column);
}

// A point's grid column (x) and row (y) on a grid covering `grid`.
QPointF cellOf(const orolune::melody::LonLat& point, const orolune::melody::LonLatBox& grid) {
    const orolune::melody::View at =
        orolune::melody::viewOfBox({point.lon, point.lat, point.lon, point.lat}, grid);
    return QPointF(at.xBegin, at.yBegin);
}

// A grid position back on Earth, over a grid covering `grid`.
orolune::melody::LonLat lonLatOf(const QPointF& cell, const orolune::melody::LonLatBox& grid) {
    const orolune::melody::LonLatBox at = orolune::melody::viewOnEarth(
        orolune::melody::View{cell.x(), cell.y(), cell.x(), cell.y()}, grid);
    return orolune::melody::LonLat{at.west, at.north};
}

}  // namespace

orolune::melody::RouteName ShownRoute::name() const {
    orolune::melody::RouteName name{file, std::nullopt};
    if (onEarth)
        name.lengthKm = sampled.lengthKm;
    return name;
}

MapRoutes::MapRoutes(Conrtol& window)
    : QObject(&window),
      window_(window),
      openEntry_(new QAction(MapRoutes::tr("Open route…"), this)),
      mapBox_(window.Map) {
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
    QString path;
    if (const char* steered = std::getenv(kOpenPathVariable))
        path = QString::fromLocal8Bit(steered);
    else
        path = QFileDialog::getOpenFileName(
            &window_, MapRoutes::tr("Open route"), QDir::homePath(),
            MapRoutes::tr("Routes (*.gpx *.geojson *.json *.kml);;All files (*)"));
    if (!path.isEmpty())
        open(path);
}

// Everything that can refuse is asked before anything on the screen changes.
orolune::Outcome<std::shared_ptr<const ShownRoute>> MapRoutes::readRoute(const QString& path) {
    const std::optional<orolune::melody::LonLatBox> grid =
        orolune::grid::readGridHeader(orolune::grid::kGridFileName);
    if (!grid)
        return orolune::refuse(
            MapRoutes::tr(
                "The grid has no header saying where it lies on Earth, so a route cannot be "
                "placed on it.")
                .toStdString());
    auto file = reader_->read(path.toStdString());
    if (!file)
        return orolune::refuse(file.reason());
    auto sampled =
        orolune::melody::sampleRoute(file->points, *grid, window_.xDotWidth, engineAltitude);
    if (!sampled)
        return orolune::refuse(file->name + ": " + sampled.reason());

    auto route = std::make_shared<ShownRoute>();
    route->file = file->name;
    for (const orolune::melody::LonLat& point : orolune::melody::routeOnGrid(file->points, *grid))
        route->cells.push_back(cellOf(point, *grid));
    route->sampled = std::move(*sampled);
    route->onEarth = true;
    return std::shared_ptr<const ShownRoute>(std::move(route));
}

void MapRoutes::open(const QString& path) {
    auto route = readRoute(path);
    std::optional<orolune::melody::View> view;
    if (route)
        view = viewOfRoute((*route)->cells);
    if (!route || !view) {
        const QString why =
            route ? MapRoutes::tr("the route lies too far out for the map to follow it")
                  : QString::fromStdString(route.reason());
        reportRefusal(MapRoutes::tr("The route cannot be opened: %1").arg(why));
        return;
    }
    // As the drag over the route's box on the whole grid's map would leave it.
    window_.svxBegin = 0;
    window_.svyBegin = 0;
    window_.xBegin = view->xBegin;
    window_.yBegin = view->yBegin;
    window_.xEnd = view->xEnd;
    window_.yEnd = view->yEnd;
    show(*route, true);
    if (window_.onViewChosen)
        window_.onViewChosen();
}

std::optional<orolune::melody::View> MapRoutes::viewOfRoute(
    const std::vector<QPointF>& cells) const {
    if (cells.empty())
        return std::nullopt;
    double left = cells.front().x(), right = left, top = cells.front().y(), bottom = top;
    for (const QPointF& cell : cells) {
        left = std::min(left, cell.x());
        right = std::max(right, cell.x());
        top = std::min(top, cell.y());
        bottom = std::max(bottom, cell.y());
    }
    // The map shows the whole grid: a box of the grid's proportions fills it
    // as the whole grid does.
    const double proportions = window_.xDataWidth / window_.yDataWidth;
    double width = right - left, height = bottom - top;
    if (width < height * proportions)
        width = height * proportions;
    else
        height = width / proportions;
    const double centreX = (left + right) / 2, centreY = (top + bottom) / 2;
    left = centreX - width / 2;
    top = centreY - height / 2;

    const orolune::melody::View whole{0, 0, window_.xDataWidth, window_.yDataWidth};
    const auto twipsX = [&](double column) {
        return static_cast<float>(column / window_.xDataWidth * window_.xDotWidth *
                                  toolkit::TPPX());
    };
    const auto twipsY = [&](double row) {
        return static_cast<float>(row / window_.yDataWidth * window_.yDotWidth * toolkit::TPPY());
    };
    return window_.draggedView(whole, twipsX(left), twipsY(top), twipsX(left + width),
                               twipsY(top + height));
}

void MapRoutes::show(const std::shared_ptr<const ShownRoute>& route, bool paintMap) {
    shown_ = route;
    if (paintMap)
        window_.DrawMap();
    window_.PaintProfile(route->sampled.profile);
    window_.profileView.reset();
    window_.profileRoute = route;
    // The notes in the pitch mapping chosen, as a view's are.
    window_.playProfile(route->sampled.profile);
    window_.DrawStaff();
    window_.Cross->showDefaultCursor();
    window_.CrossLine->setShown(false);
    window_.RouteLine->setPoints(twipsOf(route->cells));
    window_.RouteLine->setShown(true);
}

void MapRoutes::forget() {
    shown_ = nullptr;
    window_.RouteLine->setShown(false);
}

// Pixel p of the map shows column xBegin + p (xEnd - xBegin) / xDotWidth: the
// reverse, in twips.
std::vector<QPointF> MapRoutes::twipsOf(const std::vector<QPointF>& cells) const {
    const orolune::melody::View view = window_.currentView();
    const double tppx = toolkit::TPPX(), tppy = toolkit::TPPY();
    std::vector<QPointF> twips;
    twips.reserve(cells.size());
    for (const QPointF& cell : cells)
        twips.emplace_back(
            (cell.x() - view.xBegin) * window_.xDotWidth / (view.xEnd - view.xBegin) * tppx,
            (cell.y() - view.yBegin) * window_.yDotWidth / (view.yEnd - view.yBegin) * tppy);
    return twips;
}

bool MapRoutes::pressDraws(int /*button*/, int shift, float x, float y) {
    if (!(shift & Qt::ShiftModifier))
        return false;
    drawing_ = std::vector<QPointF>{QPointF(x, y)};
    window_.RouteLine->setPoints(*drawing_);
    window_.RouteLine->setShown(true);
    return true;
}

bool MapRoutes::moveDraws(int /*button*/, int /*shift*/, float x, float y) {
    if (!drawing_)
        return false;
    if (drawing_->back() != QPointF(x, y))
        window_.RouteLine->addPoint(drawing_->emplace_back(x, y));
    return true;
}

bool MapRoutes::releaseDraws(int button, int shift, float x, float y) {
    if (!drawing_)
        return false;
    moveDraws(button, shift, x, y);
    finishDrawing();
    return true;
}

// The pointer's positions become grid positions as a release's do, through
// the view on the screen; a press without movement leaves everything as it
// was.
void MapRoutes::finishDrawing() {
    const std::vector<QPointF> pointer = std::move(*drawing_);
    drawing_.reset();
    const auto restoreLine = [this] {
        if (shown_)
            window_.RouteLine->setPoints(twipsOf(shown_->cells));
        else
            window_.RouteLine->setShown(false);
    };
    if (pointer.size() < 2) {
        restoreLine();
        return;
    }

    const orolune::melody::View onScreen = window_.currentView();
    auto route = std::make_shared<ShownRoute>();
    for (const QPointF& at : pointer)
        route->cells.emplace_back(window_.releaseColumn(onScreen, static_cast<float>(at.x())),
                                  window_.releaseRow(onScreen, static_cast<float>(at.y())));
    const std::optional<orolune::melody::LonLatBox> header =
        orolune::grid::readGridHeader(orolune::grid::kGridFileName);
    const orolune::melody::LonLatBox grid = header ? *header : kUnplacedGrid;
    orolune::melody::RoutePoints points;
    for (const QPointF& cell : route->cells)
        points.push_back(lonLatOf(cell, grid));
    auto sampled = orolune::melody::sampleRoute(points, grid, window_.xDotWidth, engineAltitude);
    if (!sampled) {
        restoreLine();
        reportRefusal(MapRoutes::tr("The route cannot be played: %1")
                          .arg(QString::fromStdString(sampled.reason())));
        return;
    }
    route->sampled = std::move(*sampled);
    route->onEarth = header.has_value();
    show(route, false);
    if (window_.onRouteDrawn)
        window_.onRouteDrawn();
}

// A file dragged over the map may be dropped there; the first one dropped is
// opened.
bool MapRoutes::eventFilter(QObject* watched, QEvent* event) {
    if (watched != mapBox_)
        return false;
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
