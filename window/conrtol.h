// The program's one window: its controls, the state its routines share, and
// the handlers that start it, run the selection and shut it down.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "melody/pitch_mapping.h"
#include "melody/profile.h"
#include "window/map_altitudes.h"

namespace toolkit {
class PictureBox;
class LineShape;
class PolylineShape;
class ListBox;
class CommandButton;
class Label;
}  // namespace toolkit

class CompanionWindows;
class MelodyExport;
class WindowAccess;
class MapRoutes;
struct ShownRoute;
class WindowKeyboard;

class Conrtol : public QWidget {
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
    MelodyExport* Export = nullptr;  // saving the melody as MIDI or WAV

    // Routes opened from files or drawn on the map.
    MapRoutes* routes = nullptr;

    // The map and the staff by keys, and the history of views.
    WindowKeyboard* keyboard = nullptr;
    // What the screen reader finds in the window and says of it.
    WindowAccess* access = nullptr;
    // The profile table, the key list and the map's keyboard menu.
    CompanionWindows* companions = nullptr;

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

    // The pitch mapping chosen (window/pitch_choice.h), and the terrain's
    // range for the absolute one, from the grid's header at the load.
    orolune::melody::PitchMapping::Kind pitchKind = orolune::melody::PitchMapping::Kind::Relative;
    orolune::melody::PitchMapping terrainPitch = orolune::melody::terrainMapping(std::nullopt);
    // The route whose profile made the melody; none for a view's diagonal.
    // The reset keeps it too.
    std::shared_ptr<const ShownRoute> profileRoute;

    // --- Handlers (window shell: conrtol.cpp) ---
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
    // The grid corner a press or a release at a pointer position (twips)
    // takes over the view `on`: a press takes a whole pixel, a release keeps
    // its fraction.
    double pressColumn(const orolune::melody::View& on, float x) const;
    double pressRow(const orolune::melody::View& on, float y) const;
    double releaseColumn(const orolune::melody::View& on, float x) const;
    double releaseRow(const orolune::melody::View& on, float y) const;
    // The view a drag from (x1, y1) to (x2, y2) over the view `on` chooses;
    // none when the release would be refused.
    std::optional<orolune::melody::View> draggedView(const orolune::melody::View& on, float x1,
                                                     float y1, float x2, float y2) const;
    void mapPress(int button, int shift, float x, float y);
    void mapMove(int button, int shift, float x, float y);
    void mapRelease(int button, int shift, float x, float y);
    void resizeClick();
    // Paints the view just set as a chosen one: map, profile, melody, staff.
    void showChosenView();
    // Told after a release (or a route opened) has shown a new view, and
    // after the reset; and after a route drawn on the view has been shown.
    std::function<void()> onViewChosen, onViewReset, onRouteDrawn;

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
    std::function<void()> onPitchChanged;

protected:
    void closeEvent(QCloseEvent* event) override;  // runs unload(); never cancels

private:
    bool unloaded = false;  // a second close must not stop the engine twice
};
