// The program's one window: its controls, the state its routines share, and
// the handlers that start it, run the selection and shut it down.
//
// The mouse's press and release write the view's fields themselves; every
// other change of view goes through showView, which paints, plays and tells
// viewShown. The parts of the window that follow the views (the keyboard and
// its history of views, the profile table, the screen reader's side) listen
// to that signal; they read the fields and never write them.
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "gridfile/geo_box.h"
#include "melody/map_drag.h"
#include "melody/pitch_mapping.h"
#include "melody/profile.h"
#include "window/shell/map_altitudes.h"
#include "window/shell/shown_view.h"

namespace toolkit {
class PictureBox;
class LineShape;
class PolylineShape;
class ListBox;
class CommandButton;
class Label;
}  // namespace toolkit

struct ShownRoute;

class Conrtol : public QWidget {
    Q_OBJECT

public:
    explicit Conrtol(QWidget* parent = nullptr);
    ~Conrtol() override;

    // --- Controls (places and sizes in twips, see conrtol.cpp) ---
    toolkit::PictureBox* Cross = nullptr;         // elevation profile
    toolkit::PictureBox* Map = nullptr;           // the map; holds the two line shapes
    toolkit::LineShape* CrossLine = nullptr;      // the view's diagonal, after a selection
    toolkit::LineShape* TargetLine = nullptr;     // the rubber band while dragging
    toolkit::PolylineShape* RouteLine = nullptr;  // a route, where the diagonal shows
    toolkit::PictureBox* Staff = nullptr;         // five-line staff with the melody
    toolkit::ListBox* ToneList = nullptr;         // the 128 General MIDI instruments
    toolkit::Label* Msg = nullptr;                // the instruction
    toolkit::CommandButton* Resize = nullptr;     // back to the whole grid
    toolkit::CommandButton* Quit = nullptr;

    // --- Window state, all zero before the load runs ---
    double xDataWidth = 0, yDataWidth = 0;              // grid size in columns and rows
    double xDotWidth = 0, yDotWidth = 0;                // map size in pixels
    double xBegin = 0, yBegin = 0, xEnd = 0, yEnd = 0;  // the view rectangle
    double svxBegin = 0, svyBegin = 0;                  // xBegin, yBegin before the last press
    MapAltitudes mapAltitudes;  // the engine's answer for each map pixel, kept by DrawMap
    orolune::melody::Degrees noteDegree{};  // the melody as scale degrees
    int16_t toneIndex = 0;                  // instrument selected at start-up

    // Profile working values, rewritten by every DrawProfile.
    std::array<double, orolune::melody::kProfileCells> altProfile{};
    double altMax = 0, altMin = 0, altRange = 0, profHeight = 0;
    // The view whose profile made the melody; none while the start-up melody
    // plays. The reset keeps it, as it keeps the melody.
    std::optional<orolune::melody::View> profileView;
    // The profile whose notes play, kept so that a change of pitch mapping
    // can take the notes from it anew; none while the start-up melody plays.
    std::optional<orolune::melody::Profile> melodyProfile;

    // The pitch mapping chosen (pitch_choice.h), and the terrain's
    // range for the absolute one, from the grid's header at the load.
    orolune::melody::PitchMapping::Kind pitchKind = orolune::melody::PitchMapping::Kind::Relative;
    orolune::melody::PitchMapping terrainPitch = orolune::melody::terrainMapping(std::nullopt);
    // The route whose profile made the melody; none for a view's diagonal.
    // The reset keeps it too.
    std::shared_ptr<const ShownRoute> profileRoute;

    // Where the grid lies on Earth, from the header beside it as the load
    // read it; none without a usable header.
    const std::optional<orolune::grid::GeoBox>& gridBox() const { return gridBox_; }

    // --- Handlers (conrtol.cpp) ---
    void load();       // start-up, before the window is shown
    void unload();     // shut-down: stop the player, close the grid
    void quitClick();  // unloads the window
    // The state that start-up leaves without the engine: the view on the
    // whole grid, the rising scale, the profile box as wide as the map.
    void setUpStartUpState();
    void toneListClick();

    // --- Map view and selection (map_view.cpp) ---
    double ViewColumn(double p) const;
    double ViewRow(double q) const;
    void DrawMap();
    // The map's size in pixels and the display's twips per pixel, for the
    // arithmetic of a drag.
    orolune::melody::MapScreen mapScreen() const;
    void mapPress(int button, int shift, float x, float y);
    void mapMove(int button, int shift, float x, float y);
    void mapRelease(int button, int shift, float x, float y);
    void resizeClick();

    // Shows a view, with the route on it or its diagonal: map, profile,
    // melody and staff, the map left as it is for a route drawn over it;
    // then tells viewShown. A reset is 元のサイズ's click.
    void showView(const ShownView& shown, ViewChange change);
    // The view on the screen now, with the route on it.
    ShownView shownView() const;
    // The route on the map now; none while the diagonal or nothing shows.
    const std::shared_ptr<const ShownRoute>& shownRoute() const { return shownRoute_; }
    // Draws the shown route's line over the map, or hides the line when no
    // route is shown.
    void drawRouteLine();

    // --- Profile, melody and staff (profile_staff.cpp) ---
    double DiagonalRow(double i) const;
    orolune::melody::View currentView() const;
    void DrawProfile();
    // The bars of a profile, with the working values above.
    void PaintProfile(const orolune::melody::Profile& profile);
    void DrawStaff();
    // The notes of a profile in the mapping chosen, played and drawn: they
    // replace the melody, and the profile is kept as the one that made it.
    void playProfile(orolune::melody::Profile profile);
    // The mapping the window plays in now.
    orolune::melody::PitchMapping pitchMapping() const;
    // Chooses and keeps a mapping; the melody of a profile is taken anew
    // from it, sent to the engine and drawn. Told through onPitchChanged, as
    // is the load's reading of the choice kept.
    void setPitchKind(orolune::melody::PitchMapping::Kind kind);
    void switchPitchKind();

    // The window keeps the parts built on it (window/window_assembly.h) and deletes
    // them, the last built first, while its controls and fields still exist.
    void adoptPart(QObject* part);

signals:
    // After every change of view, by mouse, key or route, and the reset.
    void viewShown(const ShownView& shown, ViewChange change);
    // After a change of pitch mapping, and after the load has read the
    // mapping kept.
    void pitchChanged();

protected:
    void closeEvent(QCloseEvent* event) override;  // runs unload(); never cancels

private:
    void paintChosenView();
    void showRoute(const std::shared_ptr<const ShownRoute>& route);
    void forgetRoute();

    bool unloaded = false;  // a second close must not stop the engine twice
    std::optional<orolune::grid::GeoBox> gridBox_;
    std::shared_ptr<const ShownRoute> shownRoute_;
    std::vector<QPointer<QObject>> parts_;
};
