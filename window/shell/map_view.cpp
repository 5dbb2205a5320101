// The map view: which grid cell each map pixel shows, painting the map from
// the engine's altitudes, and choosing a new view by dragging on the map.
#include <QImage>
#include <cstdint>
#include <optional>
#include <vector>

#include "melody/map_colour.h"
#include "melody/map_drag.h"
#include "melody/profile.h"
#include "melody/rounding.h"
#include "window/shell/conrtol.h"
#include "window/shell/dll_control.h"
#include "window/shell/shown_route.h"
#include "window/toolkit/colour.h"
#include "window/toolkit/line_shape.h"
#include "window/toolkit/picture_box.h"
#include "window/toolkit/polyline_shape.h"
#include "window/toolkit/twips.h"
#include "window/toolkit/twips_to_pixels.h"

namespace {

// The picture's pixel for a pixel position, brought there as the picture box
// brings any twip position: through single-precision twips.
double pictureColumn(double px, float tppx) {
    return toolkit::pixelColumn(static_cast<float>(px * tppx));
}
double pictureRow(double py, float tppy) {
    return toolkit::pixelRow(static_cast<float>(py * tppy));
}

}  // namespace

double Conrtol::ViewColumn(double p) const {
    return orolune::melody::viewColumn(currentView(), xDotWidth, p);
}

double Conrtol::ViewRow(double q) const {
    return orolune::melody::viewRow(currentView(), yDotWidth, q);
}

// One engine lookup per pixel, column by column from the left, each column
// from the top down; both bounds inclusive. The pixels go straight into the
// box's picture, which is shown once at the end; the answers are kept.
void Conrtol::DrawMap() {
    Map->clear();
    Map->showBusyCursor();

    const double lastColumn = xDotWidth;
    const double lastRow = yDotWidth;
    const float tppx = toolkit::TPPX();
    const float tppy = toolkit::TPPY();
    QImage& picture = Map->picture();

    // The mapping and the picture row of every pixel row are the same in each
    // column: work them out once. Rows the picture does not have are cut off.
    // The picture box keeps 32-bit pixels, written in place.
    std::vector<double> gridRows;
    std::vector<QRgb*> pictureRows;
    // Every answer is kept as well, for what the screen reader says of the map.
    mapAltitudes.reset(static_cast<int>(lastColumn), static_cast<int>(lastRow));
    for (double py = 0; py <= lastRow; ++py) {
        gridRows.push_back(ViewRow(py));
        const double pictureY = pictureRow(py, tppy);
        const bool inside = pictureY >= 0 && pictureY < picture.height();
        pictureRows.push_back(
            inside ? reinterpret_cast<QRgb*>(picture.scanLine(static_cast<int>(pictureY)))
                   : nullptr);
    }

    int pixelColumn = 0;
    for (double px = 0; px <= lastColumn; ++px, ++pixelColumn) {
        const double column = ViewColumn(px);
        const double pictureX = pictureColumn(px, tppx);
        const bool columnInside = pictureX >= 0 && pictureX < picture.width();
        const int x = columnInside ? static_cast<int>(pictureX) : -1;
        for (size_t r = 0; r < gridRows.size(); ++r) {
            const double a = DLLControl::PointGetAltitude(gridRows[r], column);
            mapAltitudes.keep(pixelColumn, static_cast<int>(r), a);
            const QRgb colour = toolkit::toQRgb(orolune::melody::mapColour(a));
            if (columnInside && pictureRows[r])
                pictureRows[r][x] = colour;
        }
    }

    Map->pictureChanged();
    Map->showDefaultCursor();
}

orolune::melody::MapScreen Conrtol::mapScreen() const {
    return orolune::melody::MapScreen{xDotWidth, yDotWidth, toolkit::TPPX(), toolkit::TPPY()};
}

// The press point becomes the new top-left corner, mapped through the view on
// the screen: a whole pixel of it.
void Conrtol::mapPress(int /*button*/, int /*shift*/, float x, float y) {
    CrossLine->setShown(false);
    forgetRoute();
    TargetLine->setShown(true);
    TargetLine->setX1(x);
    TargetLine->setY1(y);
    svxBegin = xBegin;
    svyBegin = yBegin;
    const orolune::melody::MapScreen map = mapScreen();
    const double newXBegin = orolune::melody::pressColumn(currentView(), map, x);
    const double newYBegin = orolune::melody::pressRow(currentView(), map, y);
    // A corner that the mapping could not follow is not taken.
    if (!orolune::melody::viewFits(orolune::melody::View{newXBegin, newYBegin, xEnd, yEnd}, map))
        return;
    xBegin = newXBegin;
    yBegin = newYBegin;
}

void Conrtol::mapMove(int /*button*/, int /*shift*/, float x, float y) {
    TargetLine->setX2(x);
    TargetLine->setY2(y);
}

// The release point becomes the bottom-right corner, mapped through the view
// that was on the screen during the drag (saved by the press), keeping the
// pointer's fraction of a pixel, and everything that shows the view is
// painted anew.
void Conrtol::mapRelease(int /*button*/, int /*shift*/, float x, float y) {
    TargetLine->setShown(false);
    const orolune::melody::MapScreen map = mapScreen();
    const orolune::melody::View onScreen{svxBegin, svyBegin, xEnd, yEnd};
    const double newXEnd = orolune::melody::releaseColumn(onScreen, map, x);
    const double newYEnd = orolune::melody::releaseRow(onScreen, map, y);
    // A selection so far out that the mapping could not follow it is refused:
    // the view and everything painted stay as they were.
    if (!orolune::melody::viewFits(orolune::melody::View{xBegin, yBegin, newXEnd, newYEnd}, map))
        return;
    xEnd = newXEnd;
    yEnd = newYEnd;
    showView(shownView(), ViewChange::Chosen);
}

void Conrtol::showView(const ShownView& shown, ViewChange change) {
    if (change == ViewChange::Reset) {
        resizeClick();
        return;
    }
    xBegin = shown.view.xBegin;
    yBegin = shown.view.yBegin;
    xEnd = shown.view.xEnd;
    yEnd = shown.view.yEnd;
    svxBegin = shown.svxBegin;
    svyBegin = shown.svyBegin;
    if (shown.route) {
        // A route drawn over the view leaves the map as it is.
        if (change != ViewChange::RouteDrawn)
            DrawMap();
        showRoute(shown.route);
    } else {
        paintChosenView();
    }
    emit viewShown(shownView(), change);
}

ShownView Conrtol::shownView() const {
    return ShownView{currentView(), svxBegin, svyBegin, shownRoute_};
}

void Conrtol::paintChosenView() {
    DrawMap();
    DrawProfile();
    DrawStaff();
    Cross->showDefaultCursor();
    CrossLine->setEnds(0, 0, Map->outerWidth(), Map->outerHeight());
    CrossLine->setShown(true);
    forgetRoute();
}

// The route's profile, melody and staff replace the diagonal's, and its line
// lies over the map where the diagonal shows.
void Conrtol::showRoute(const std::shared_ptr<const ShownRoute>& route) {
    shownRoute_ = route;
    PaintProfile(route->sampled.profile);
    profileView.reset();
    profileRoute = route;
    // The notes in the pitch mapping chosen, as a view's are.
    playProfile(route->sampled.profile);
    DrawStaff();
    Cross->showDefaultCursor();
    CrossLine->setShown(false);
    drawRouteLine();
}

void Conrtol::forgetRoute() {
    shownRoute_ = nullptr;
    RouteLine->setShown(false);
}

// Pixel p of the map shows column xBegin + p (xEnd - xBegin) / xDotWidth: the
// reverse, in twips.
void Conrtol::drawRouteLine() {
    if (!shownRoute_) {
        RouteLine->setShown(false);
        return;
    }
    const double tppx = toolkit::TPPX(), tppy = toolkit::TPPY();
    std::vector<QPointF> twips;
    twips.reserve(shownRoute_->cells.size());
    for (const orolune::melody::GridPoint& cell : shownRoute_->cells)
        twips.emplace_back((cell.column - xBegin) * xDotWidth / (xEnd - xBegin) * tppx,
                           (cell.row - yBegin) * yDotWidth / (yEnd - yBegin) * tppy);
    RouteLine->setPoints(twips);
    RouteLine->setShown(true);
}

// Back to the whole grid; the melody stays as it is.
void Conrtol::resizeClick() {
    xBegin = 0;
    yBegin = 0;
    xEnd = xDataWidth;
    yEnd = yDataWidth;
    Cross->clear();
    DrawMap();
    DrawStaff();
    CrossLine->setShown(false);
    forgetRoute();
    emit viewShown(shownView(), ViewChange::Reset);
}
