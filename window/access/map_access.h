// What the screen reader finds on the map: its nine cells as children, the
// cursor's cell being the focused one, and after every change of view made
// while the map has the focus a new child for the region, named with one
// sentence, that takes the focus. (The screen reader does not speak an
// object that takes the focus again, so each region is a new object.) A
// change made elsewhere (元のサイズ on its button) leaves the focus where
// it is and the sentence is announced.
//
// The figures come from the altitudes the map was painted from: no lookups
// of their own.
#pragma once

#include <QAccessible>
#include <QRect>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "gridfile/geo_box.h"
#include "melody/profile.h"
#include "window/shell/map_altitudes.h"
#include "window/shell/map_cells.h"

class Announcer;
class Conrtol;
class MapKeys;
struct ShownRoute;

class MapAccess {
public:
    MapAccess(const Conrtol& window, const MapKeys& keys, Announcer& announcer);
    ~MapAccess();
    MapAccess(const MapAccess&) = delete;
    MapAccess& operator=(const MapAccess&) = delete;

    // The map took the focus.
    void focusGained();
    // Gives the focus to the cursor's cell, after the cursor moved.
    void tellCursorCell();
    // Tells the view just shown: a new focused child while the map has the
    // focus, an announcement otherwise.
    void tellView();

    QString cellName(MapCell cell) const;
    // The cell's longitude/latitude box when the grid's header says where
    // the grid lies, otherwise its grid cells.
    QString cellDescription(MapCell cell) const;
    // "Region ...: highest ..., lowest ..., ...% sea; melody ...", or while
    // the map shows a route, "Route ...: highest ... at ... km, ...".
    QString regionSentence() const;

    // The accessible objects: the nine cells (north-west first, row by row),
    // then the region once there is one.
    std::vector<QAccessible::Id> children() const;
    QAccessibleInterface* cellChild(MapCell cell) const;
    // The region's object; none before the first change of view made on the
    // map.
    QAccessibleInterface* regionChild() const;
    QAccessibleInterface* focusedChild() const;

private:
    enum class Focused { Map, Cell, Region };

    MapPixelBlock cellBlock(MapCell cell) const;
    MapPixelBlock wholeBlock() const;
    QRect screenArea(const MapPixelBlock& block) const;
    orolune::melody::View cellView(MapCell cell) const;
    QString where(const orolune::melody::View& view) const;
    void dropRegion();
    QString routeSentence(const ShownRoute& route) const;

    const Conrtol& window_;
    const MapKeys& keys_;
    Announcer& announcer_;
    std::array<QAccessible::Id, kMapCellsAcross * kMapCellsAcross> cellIds_{};
    QAccessible::Id regionId_ = 0;
    Focused focused_ = Focused::Map;
};
