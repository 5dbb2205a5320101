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
#include <vector>

#include "common/outcome.h"
#include "melody/profile.h"
#include "routefile/route_reader.h"

class Conrtol;
class QMouseEvent;
struct ShownRoute;

class MapRoutes : public QObject {
    Q_DECLARE_TR_FUNCTIONS(MapRoutes)

public:
    // Asks the user for a route file: its path, or empty when cancelled.
    using ChooseFile = std::function<QString(QWidget& parent)>;
    // The open dialog.
    static QString chooseInDialog(QWidget& parent);

    // Adds the entry "Open route…" (Ctrl+O) to the window and takes drops and
    // Shift drags on its map; reads files through the route module, loaded at
    // the first route.
    explicit MapRoutes(Conrtol& window, ChooseFile chooseFile = chooseInDialog);
    ~MapRoutes() override;

    // The entry that opens a route, for the menus that offer it.
    QAction* openEntry() const { return openEntry_; }

    void setReader(std::unique_ptr<orolune::route::RouteReader> reader) {
        reader_ = std::move(reader);
    }

    // Asks for a route file and opens it; nothing happens when the user
    // cancels.
    void chooseAndOpen();
    // Opens the route in `path`; a refusal is reported and the window goes on
    // as it was.
    void open(const QString& path);

    // Shows a refusal; a message box unless a test replaces it.
    std::function<void(const QString& message)> reportRefusal;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct OpenedRoute {
        std::shared_ptr<const ShownRoute> route;
        orolune::melody::View view;
    };
    orolune::Outcome<OpenedRoute> readRoute(const QString& path);
    bool takeDrop(QEvent* event);
    bool takePointer(QEvent* event);
    void followPointer(const QMouseEvent& event);
    void finishDrawing();

    Conrtol& window_;
    ChooseFile chooseFile_;
    QAction* openEntry_;
    std::unique_ptr<orolune::route::RouteReader> reader_;
    // The pointer's positions (twips) while a route is drawn.
    std::optional<std::vector<QPointF>> drawing_;
};
