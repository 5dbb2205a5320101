// The map view: which grid cell each map pixel shows, painting the map from
// the engine's altitudes, and choosing a new view by dragging on the map.
#include <QImage>
#include <cstdint>
#include <optional>
#include <vector>

#include "melody/map_colour.h"
#include "melody/profile.h"
#include "melody/rounding.h"
#include "melody/view_mapping.h"
#include "window/conrtol.h"
#include "window/dll_control.h"
#include "window/map_routes.h"
#include "window/toolkit/colour.h"
#include "window/toolkit/line_shape.h"
#include "window/toolkit/picture_box.h"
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

// Whether the map and the profile can be drawn for this view without their
// arithmetic leaving the 32-bit range: the map's columns and rows, and the
// profile's rows, which spread the view's height over the map's width.
bool viewFits(double xBegin, double yBegin, double xEnd, double yEnd, double xDotWidth,
              double yDotWidth) {
    return orolune::melody::mappingFits(xBegin, xEnd, xDotWidth, xDotWidth) &&
           orolune::melody::mappingFits(yBegin, yEnd, yDotWidth, yDotWidth) &&
           orolune::melody::mappingFits(yBegin, yEnd, xDotWidth, xDotWidth);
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

// A pressed corner is a whole pixel (IntDiv) of the view on the screen.
double Conrtol::pressColumn(const orolune::melody::View& on, float x) const {
    return static_cast<double>(IntDiv(x, toolkit::TPPX())) * (on.xEnd - on.xBegin) / xDotWidth +
           on.xBegin;
}
double Conrtol::pressRow(const orolune::melody::View& on, float y) const {
    return static_cast<double>(IntDiv(y, toolkit::TPPY())) * (on.yEnd - on.yBegin) / yDotWidth +
           on.yBegin;
}

// A released corner keeps the fraction of a pixel the pointer reports.
double Conrtol::releaseColumn(const orolune::melody::View& on, float x) const {
    return (static_cast<double>(x) / static_cast<double>(toolkit::TPPX())) * (on.xEnd - on.xBegin) /
               xDotWidth +
           on.xBegin;
}
double Conrtol::releaseRow(const orolune::melody::View& on, float y) const {
    return (static_cast<double>(y) / static_cast<double>(toolkit::TPPY())) * (on.yEnd - on.yBegin) /
               yDotWidth +
           on.yBegin;
}

// The press and the release below, without painting anything: a press
// corner the mapping could not follow leaves the view's own beginning.
std::optional<orolune::melody::View> Conrtol::draggedView(const orolune::melody::View& on, float x1,
                                                          float y1, float x2, float y2) const {
    orolune::melody::View made = on;
    const double pressedX = pressColumn(on, x1), pressedY = pressRow(on, y1);
    if (viewFits(pressedX, pressedY, on.xEnd, on.yEnd, xDotWidth, yDotWidth)) {
        made.xBegin = pressedX;
        made.yBegin = pressedY;
    }
    made.xEnd = releaseColumn(on, x2);
    made.yEnd = releaseRow(on, y2);
    if (!viewFits(made.xBegin, made.yBegin, made.xEnd, made.yEnd, xDotWidth, yDotWidth))
        return std::nullopt;
    return made;
}

// The press point becomes the new top-left corner, mapped through the view on
// the screen. With Shift held the press starts drawing a route instead, and
// none of this runs.
void Conrtol::mapPress(int button, int shift, float x, float y) {
    if (routes->pressDraws(button, shift, x, y))
        return;
    CrossLine->setShown(false);
    routes->forget();
    TargetLine->setShown(true);
    TargetLine->setX1(x);
    TargetLine->setY1(y);
    svxBegin = xBegin;
    svyBegin = yBegin;
    const double newXBegin = pressColumn(currentView(), x);
    const double newYBegin = pressRow(currentView(), y);
    // A corner that the mapping could not follow is not taken.
    if (!viewFits(newXBegin, newYBegin, xEnd, yEnd, xDotWidth, yDotWidth))
        return;
    xBegin = newXBegin;
    yBegin = newYBegin;
}

void Conrtol::mapMove(int button, int shift, float x, float y) {
    if (routes->moveDraws(button, shift, x, y))
        return;
    TargetLine->setX2(x);
    TargetLine->setY2(y);
}

// The release point becomes the bottom-right corner, mapped through the view
// that was on the screen during the drag (saved by the press), and everything
// that shows the view is painted anew.
void Conrtol::mapRelease(int button, int shift, float x, float y) {
    if (routes->releaseDraws(button, shift, x, y))
        return;
    TargetLine->setShown(false);
    const orolune::melody::View onScreen{svxBegin, svyBegin, xEnd, yEnd};
    const double newXEnd = releaseColumn(onScreen, x);
    const double newYEnd = releaseRow(onScreen, y);
    // A selection so far out that the mapping could not follow it is refused:
    // the view and everything painted stay as they were.
    if (!viewFits(xBegin, yBegin, newXEnd, newYEnd, xDotWidth, yDotWidth))
        return;
    xEnd = newXEnd;
    yEnd = newYEnd;

    showChosenView();
    if (onViewChosen)
        onViewChosen();
}

void Conrtol::showChosenView() {
    DrawMap();
    DrawProfile();
    DrawStaff();
    Cross->showDefaultCursor();
    CrossLine->setEnds(0, 0, Map->outerWidth(), Map->outerHeight());
    CrossLine->setShown(true);
    routes->forget();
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
    routes->forget();
    if (onViewReset)
        onViewReset();
}
