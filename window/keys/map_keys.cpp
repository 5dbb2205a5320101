#include "window/keys/map_keys.h"

#include "window/shell/conrtol.h"
#include "window/toolkit/picture_box.h"
#include "window/toolkit/twips.h"

namespace {

// The button a mouse drag selects with, as the map box reports it.
constexpr int kDragButton = Qt::LeftButton;

// The digit of a key on the main row; none for any other key. The keypad's
// digits are left to the screen reader, which takes them for itself; Shift
// is allowed, as some layouts need it for the digits.
std::optional<int> mainRowDigit(const QKeyEvent& event) {
    const Qt::KeyboardModifiers others = event.modifiers() & ~Qt::ShiftModifier;
    if (others != Qt::NoModifier)
        return std::nullopt;
    if (event.key() < Qt::Key_0 || event.key() > Qt::Key_9)
        return std::nullopt;
    return event.key() - Qt::Key_0;
}

}  // namespace

MapKeys::MapKeys(Conrtol& window) : window_(window) {
    connect(&window, &Conrtol::viewShown, this, &MapKeys::viewShown);
}

bool MapKeys::handleKey(const QKeyEvent& event) {
    const bool repeated = event.isAutoRepeat();
    if (const std::optional<int> digit = mainRowDigit(event)) {
        if (repeated)
            return true;
        if (*digit == 0)
            reset();
        else
            zoomInto(*cellOfDigit(*digit));
        return true;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ShiftModifier) {
        switch (event.key()) {
        case Qt::Key_Left:
            pan(PanDirection::West);
            return true;
        case Qt::Key_Right:
            pan(PanDirection::East);
            return true;
        case Qt::Key_Up:
            pan(PanDirection::North);
            return true;
        case Qt::Key_Down:
            pan(PanDirection::South);
            return true;
        default:
            return false;
        }
    }
    if (modifiers != Qt::NoModifier)
        return false;
    switch (event.key()) {
    case Qt::Key_Left:
        moveCursor(-1, 0);
        return true;
    case Qt::Key_Right:
        moveCursor(1, 0);
        return true;
    case Qt::Key_Up:
        moveCursor(0, -1);
        return true;
    case Qt::Key_Down:
        moveCursor(0, 1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!repeated)
            zoomIntoCursorCell();
        return true;
    case Qt::Key_Backspace:
        goBack();
        return true;
    case Qt::Key_Home:
        if (!repeated)
            reset();
        return true;
    default:
        return false;
    }
}

// The drag that presses on the cell's top-left corner and lets go on its
// bottom-right one, in the twips the map box reports for those pixels.
void MapKeys::zoomInto(MapCell cell) {
    const MapCellEdges edges = cellEdges();
    const float tppx = toolkit::TPPX();
    const float tppy = toolkit::TPPY();
    const float left = static_cast<float>(edges.column(cell.column)) * tppx;
    const float top = static_cast<float>(edges.row(cell.row)) * tppy;
    const float right = static_cast<float>(edges.column(cell.column + 1)) * tppx;
    const float bottom = static_cast<float>(edges.row(cell.row + 1)) * tppy;
    toolkit::PictureBox& map = *window_.Map;
    map.onPress(kDragButton, Qt::NoModifier, left, top);
    map.onMove(kDragButton, Qt::NoModifier, right, bottom);
    map.onRelease(kDragButton, Qt::NoModifier, right, bottom);
}

void MapKeys::moveCursor(int columns, int rows) {
    cursor_.move(columns, rows);
    emit cursorMoved();
}

// Shown as a chosen view: the corner a press would have saved is the old one.
void MapKeys::pan(PanDirection direction) {
    const std::optional<orolune::melody::View> moved =
        pannedView(window_.currentView(), direction, window_.xDataWidth, window_.yDataWidth);
    if (!moved)
        return;
    window_.showView(ShownView{*moved, window_.xBegin, window_.yBegin, nullptr},
                     ViewChange::Chosen);
}

// Back to the view before the current one, painted and played anew, with
// the route that was opened on it; from the first change back to the whole
// grid, as the reset does.
void MapKeys::goBack() {
    if (history_.empty())
        return;
    const std::optional<ShownView> previous = history_.stepBack();
    if (!previous) {
        reset();
        return;
    }
    window_.showView(*previous, ViewChange::Back);
}

void MapKeys::reset() { window_.resizeClick(); }

// A new view enters the history, the reset empties it; a route drawn over
// the view on the screen is no new view.
void MapKeys::viewShown(const ShownView& shown, ViewChange change) {
    switch (change) {
    case ViewChange::Chosen:
        history_.record(shown);
        break;
    case ViewChange::Reset:
        history_.clear();
        break;
    case ViewChange::Back:
        break;
    case ViewChange::RouteDrawn:
        return;
    }
    cursor_.centre();
}

MapCellEdges MapKeys::cellEdges() const {
    return MapCellEdges(window_.xDotWidth, window_.yDotWidth);
}
