/*
 * Exposes the map widget to the screen reader as a table whose children are one virtual object per
 * map cell plus, after a view shown while the map has the focus, one region object. The
 * constructor registers the cell objects and a factory that builds the map's PartedWidget; both
 * get their names, areas and focus through lambdas that call back into this object, so they follow
 * the map without being rebuilt. The focused_ state, set by focusGained, tellCursorCell and
 * tellView, decides which child focusedChild reports. The destructor removes the factory before
 * deleting the objects.
 */
#include "window/access/map_access.h"

#include <QLocale>
#include <QWidget>

#include "gridfile/grid_format.h"
#include "melody/region.h"
#include "window/access/access_factory.h"
#include "window/access/announcer.h"
#include "window/access/parted_widget.h"
#include "window/access/spoken_words.h"
#include "window/access/virtual_child.h"
#include "window/access/window_notes.h"
#include "window/keys/map_keys.h"
#include "window/shell/conrtol.h"
#include "window/shell/shown_route.h"
#include "window/toolkit/picture_box.h"

namespace {

// Row-major order, north-west first: index i lies in column i % kMapCellsAcross and row i /
// kMapCellsAcross, so with 3 across index 5 is column 2, row 1.
MapCell cellAt(std::size_t index) {
    return MapCell{static_cast<int>(index) % kMapCellsAcross,
                   static_cast<int>(index) / kMapCellsAcross};
}

// Inverse of cellAt; the result indexes cellIds_ unchecked, so the cell must lie inside the grid.
std::size_t indexOf(MapCell cell) {
    return static_cast<std::size_t>(cell.row * kMapCellsAcross + cell.column);
}

}  // namespace

MapAccess::MapAccess(const Conrtol& window, const MapKeys& keys, Announcer& announcer)
    : window_(window), keys_(keys), announcer_(announcer) {
    QWidget* map = window.Map;
    for (std::size_t i = 0; i < cellIds_.size(); ++i) {
        const MapCell cell = cellAt(i);
        accessibility::VirtualChildParts parts;
        // The lambdas capture this, so the cell objects depend on this MapAccess staying alive;
        // the destructor deletes them.
        parts.name = [this, cell] { return cellName(cell); };
        parts.description = [this, cell] { return cellDescription(cell); };
        parts.area = [this, cell] { return screenArea(cellBlock(cell)); };
        // A cell reports focus only while the map widget holds the focus, the state is Cell and
        // the cursor sits on it, so at most one cell does.
        parts.focused = [this, cell] {
            return window_.Map->hasFocus() && focused_ == Focused::Cell &&
                   keys_.cursor().cell() == cell;
        };
        cellIds_[i] = QAccessible::registerAccessibleInterface(
            new accessibility::VirtualChild(map, QAccessible::Cell, std::move(parts)));
    }
    // The factory is handed the map object, so the static_cast relies on it being registered for
    // window.Map alone.
    accessibility::registerInterface(map, [this](QObject* object) -> QAccessibleInterface* {
        accessibility::PartedWidgetParts parts;
        parts.name = [] { return SpokenWords::mapName(); };
        parts.description = [this] { return regionSentence(); };
        parts.children = [this] { return children(); };
        parts.focusedChild = [this] { return focusedChild(); };
        return new accessibility::PartedWidget(static_cast<QWidget*>(object), QAccessible::Table,
                                               std::move(parts));
    });
}

MapAccess::~MapAccess() {
    // Unregistering first keeps a new map interface from being built around this object while its
    // children are being deleted.
    accessibility::unregisterInterface(window_.Map);
    dropRegion();
    for (const QAccessible::Id id : cellIds_)
        QAccessible::deleteAccessibleInterface(id);
}

// With the map itself focused, focusedChild gives no child until the cursor moves or a view is
// shown.
void MapAccess::focusGained() { focused_ = Focused::Map; }

void MapAccess::tellCursorCell() {
    // Without the focus on the map nothing is posted and focused_ stays as it was.
    if (!window_.Map->hasFocus())
        return;
    focused_ = Focused::Cell;
    accessibility::postFocus(cellChild(keys_.cursor().cell()));
}

void MapAccess::tellView() {
    // The old region object goes first on both paths, so children() never lists a stale region.
    dropRegion();
    const QString sentence = regionSentence();
    if (!window_.Map->hasFocus()) {
        // The region object no longer exists, so the state falls back to the map instead of naming
        // it.
        if (focused_ == Focused::Region)
            focused_ = Focused::Map;
        announcer_.announce(sentence);
        return;
    }
    // The sentence of this view, fixed: the object stands for this region.
    accessibility::VirtualChildParts parts;
    // The sentence is copied into the lambda, so the object keeps the name of the view it was made
    // for even after the view changes.
    parts.name = [sentence] { return sentence; };
    parts.area = [this] { return screenArea(wholeBlock()); };
    parts.focused = [this] { return window_.Map->hasFocus() && focused_ == Focused::Region; };
    regionId_ = QAccessible::registerAccessibleInterface(
        new accessibility::VirtualChild(window_.Map, QAccessible::Cell, std::move(parts)));
    // Set before postFocus so that, when the reader asks, both the region's focused lambda and
    // focusedChild answer with the region.
    focused_ = Focused::Region;
    accessibility::postFocus(regionChild());
}

void MapAccess::dropRegion() {
    // Id 0 means no region object, so a repeated call, as from the destructor after tellView, does
    // nothing.
    if (regionId_ == 0)
        return;
    QAccessible::deleteAccessibleInterface(regionId_);
    regionId_ = 0;
}

QString MapAccess::cellName(MapCell cell) const {
    const MapPixelBlock block = cellBlock(cell);
    // thirdOfBlock picks the part of the block that holds the highest pixel, spoken as a
    // direction.
    const AltitudeFigures figures = window_.mapAltitudes.figures(block);
    return SpokenWords::cellName(cell, figures, thirdOfBlock(block, figures.highestAt), QLocale());
}

QString MapAccess::cellDescription(MapCell cell) const { return where(cellView(cell)); }

QString MapAccess::regionSentence() const {
    // While a route is shown, its sentence replaces the region sentence entirely.
    if (const std::shared_ptr<const ShownRoute>& route = window_.shownRoute())
        return routeSentence(*route);
    const MapPixelBlock block = wholeBlock();
    const AltitudeFigures figures = window_.mapAltitudes.figures(block);
    const QLocale locale;
    return SpokenWords::regionSentence(
        where(window_.currentView()),
        SpokenWords::figures(figures, thirdOfBlock(block, figures.highestAt), locale),
        SpokenWords::melody(window_.noteDegree, noteFinds(window_)));
}

QString MapAccess::routeSentence(const ShownRoute& route) const {
    const orolune::melody::RouteProfile& sampled = route.sampled;
    SpokenRoute spoken;
    spoken.file = QString::fromStdString(route.file);
    spoken.lengthKm = route.name().lengthKm;
    // The fraction is i / last: with 5 samples last is 4 and sample 3 lies at 0.75; a single
    // sample gives 0 rather than a division by zero.
    const auto point = [&](std::size_t i) {
        const std::size_t last = sampled.profile.samples.size() - 1;
        return SpokenRoute::Point{
            sampled.profile.samples[i], sampled.along[i].km,
            last > 0 ? static_cast<double>(i) / static_cast<double>(last) : 0.0};
    };
    // Without extremes, highest and lowest stay empty and the sentence says there is no altitude
    // along the route.
    if (const auto extremes = orolune::melody::routeExtremes(sampled.profile)) {
        spoken.highest = point(extremes->highest);
        spoken.lowest = point(extremes->lowest);
    }
    return SpokenWords::routeSentence(
        spoken, SpokenWords::melody(window_.noteDegree, noteFinds(window_)), QLocale());
}

std::vector<QAccessible::Id> MapAccess::children() const {
    // Cells first in index order, region last; PartedWidget::childAt depends on this order to find
    // a cell before the region that covers it.
    std::vector<QAccessible::Id> ids(cellIds_.begin(), cellIds_.end());
    if (regionId_ != 0)
        ids.push_back(regionId_);
    return ids;
}

QAccessibleInterface* MapAccess::cellChild(MapCell cell) const {
    return QAccessible::accessibleInterface(cellIds_[indexOf(cell)]);
}

QAccessibleInterface* MapAccess::regionChild() const {
    return regionId_ == 0 ? nullptr : QAccessible::accessibleInterface(regionId_);
}

QAccessibleInterface* MapAccess::focusedChild() const {
    // In the Map state no child is given, and PartedWidget falls back to the widget's own focus
    // child.
    switch (focused_) {
    case Focused::Cell:
        return cellChild(keys_.cursor().cell());
    case Focused::Region:
        return regionChild();
    default:
        return nullptr;
    }
}

// The cell's pixels as the cursor's outline shows them: from its edge to the
// next one, that one left out.
MapPixelBlock MapAccess::cellBlock(MapCell cell) const {
    // With column edges 0, 100, 200, 300, column 1 gives columnBegin 100 and columnEnd 200.
    const MapCellEdges edges = keys_.cellEdges();
    return MapPixelBlock{edges.column(cell.column), edges.column(cell.column + 1),
                         edges.row(cell.row), edges.row(cell.row + 1)};
}

MapPixelBlock MapAccess::wholeBlock() const {
    const MapCellEdges edges = keys_.cellEdges();
    // The same edge index kMapCellsAcross closes the rows and the columns.
    return MapPixelBlock{edges.column(0), edges.column(kMapCellsAcross), edges.row(0),
                         edges.row(kMapCellsAcross)};
}

QRect MapAccess::screenArea(const MapPixelBlock& block) const {
    // Block coordinates are widget pixels; mapToGlobal turns the corner into screen coordinates,
    // and the size is end minus begin, so 100 to 200 is 100 wide.
    const QPoint topLeft = window_.Map->mapToGlobal(QPoint(block.columnBegin, block.rowBegin));
    return QRect(topLeft,
                 QSize(block.columnEnd - block.columnBegin, block.rowEnd - block.rowBegin));
}

// The region a zoom into the cell chooses, to the pixel.
orolune::melody::View MapAccess::cellView(MapCell cell) const {
    const MapPixelBlock block = cellBlock(cell);
    return orolune::melody::View{
        window_.ViewColumn(block.columnBegin), window_.ViewRow(block.rowBegin),
        window_.ViewColumn(block.columnEnd), window_.ViewRow(block.rowEnd)};
}

QString MapAccess::where(const orolune::melody::View& view) const {
    const QLocale locale;
    // A grid with a geographic box is spoken in longitude and latitude, otherwise in grid columns
    // and rows.
    if (const std::optional<orolune::grid::GeoBox>& box = window_.gridBox())
        return SpokenWords::lonLatBox(orolune::melody::viewOnEarth(view, *box), locale);
    return SpokenWords::gridCells(view, locale);
}
