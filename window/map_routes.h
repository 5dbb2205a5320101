// Routes on the map. A route file is opened by Ctrl+O or by dropping it on
// the map; the view becomes the route's box, widened to the map's proportions
// as a drag over that box makes it, and the route's profile, melody and
// staff replace the diagonal's. With Shift held at the press a drag draws a
// route through the pointer's positions in the view on the screen instead of
// choosing a view. The route is a line over the map, where the diagonal
// shows after a drag, never drawn into the map's picture.
#pragma once

#include <QAction>
#include <QCoreApplication>
#include <QObject>
#include <QPointF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "melody/profile.h"
#include "melody/region.h"
#include "melody/route.h"
#include "routefile/route_reader.h"

class Conrtol;

// A route as the window shows it.
struct ShownRoute {
    std::string file;                       // the file's name; empty for a drawn route
    std::vector<QPointF> cells;             // its points as grid columns (x) and rows (y)
    orolune::melody::RouteProfile sampled;  // its profile, samples and length
    bool onEarth = false;                   // whether the grid's header placed it

    orolune::melody::RouteName name() const;
};

class MapRoutes : public QObject {
    Q_DECLARE_TR_FUNCTIONS(MapRoutes)

public:
    // Adds the entry "Open route…" (Ctrl+O) to the window and takes drops on
    // its map; reads files through the route module, loaded at the first
    // route.
    explicit MapRoutes(Conrtol& window);

    // The entry that opens a route, for the menus that offer it.
    QAction* openEntry() const { return openEntry_; }
    ~MapRoutes() override;

    void setReader(std::unique_ptr<orolune::route::RouteReader> reader) {
        reader_ = std::move(reader);
    }

    // Asks for a route file and opens it; nothing happens when the user
    // cancels.
    void chooseAndOpen();
    // Opens the route in `path`; a refusal is reported and the window goes on
    // as it was.
    void open(const QString& path);

    // The map's mouse handlers ask these first: true when the event draws a
    // route (Shift held at the press), and nothing else must happen.
    bool pressDraws(int button, int shift, float x, float y);
    bool moveDraws(int button, int shift, float x, float y);
    bool releaseDraws(int button, int shift, float x, float y);

    // Shows a route over the view on the screen: its line, profile, melody
    // and staff; the map is painted anew when `paintMap` says so.
    void show(const std::shared_ptr<const ShownRoute>& route, bool paintMap);

    // The route on the map now; none while the diagonal or nothing shows.
    const std::shared_ptr<const ShownRoute>& shown() const { return shown_; }
    // Told the map no longer shows a route (a new view, the reset).
    void forget();

    // The view a route's box makes: the box widened to the map's proportions
    // around its centre, taken as a drag over it on the whole grid's map.
    std::optional<orolune::melody::View> viewOfRoute(const std::vector<QPointF>& cells) const;

    // Shows a refusal; a message box unless a test replaces it.
    std::function<void(const QString& message)> reportRefusal;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    orolune::Outcome<std::shared_ptr<const ShownRoute>> readRoute(const QString& path);
    void finishDrawing();
    std::vector<QPointF> twipsOf(const std::vector<QPointF>& cells) const;

    Conrtol& window_;
    QAction* openEntry_;
    QObject* mapBox_;  // kept from the start, as the window's members go first
    std::unique_ptr<orolune::route::RouteReader> reader_;
    std::shared_ptr<const ShownRoute> shown_;
    // The pointer's positions (twips) while a route is drawn.
    std::optional<std::vector<QPointF>> drawing_;
};
