// The words the screen reader speaks for the window, made from plain figures
// so that they can be checked without a window: the map's cells and regions,
// the staff's notes, the profile's range. The texts are English here and
// translated by Qt's translation system (context "SpokenWords"); numbers
// are written in the given locale's way (1,240 m).
#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "common/melody.h"
#include "gridfile/geo_box.h"
#include "melody/note_finds.h"
#include "melody/profile.h"
#include "window/shell/map_altitudes.h"
#include "window/shell/map_cells.h"

// A note as the screen reader tells it: its number, its degree, and what
// its sample found.
struct SpokenNote {
    int index = 0;  // 0 to 15
    int16_t degree = 0;
    orolune::melody::NoteFind sample;
};

// A route as the screen reader tells it: its file's name (empty for a route
// drawn on the map), its length when the grid's header places it on Earth,
// and its highest and lowest samples, with where they lie along it.
struct SpokenRoute {
    struct Point {
        double altitude = 0;
        double km = 0;        // from the route's start
        double fraction = 0;  // of the route's length, 0 to 1
    };
    QString file;
    std::optional<double> lengthKm;
    std::optional<Point> highest;  // none when no sample has an altitude
    std::optional<Point> lowest;
};

class SpokenWords {
    Q_DECLARE_TR_FUNCTIONS(SpokenWords)

public:
    // "1,240 m": whole metres.
    static QString altitude(double metres, const QLocale& locale);
    // "north-west", "north", ..., "centre", ..., "south-east".
    static QString direction(MapCell part);
    // "north-west 7": the cell's place and its digit.
    static QString cellPlace(MapCell cell);
    // "highest 1,240 m in the south-east, lowest 310 m, 12% sea", where the
    // part is the third of the area that holds the highest pixel; "all sea"
    // without any altitude.
    static QString figures(const AltitudeFigures& figures, MapCell highestPart,
                           const QLocale& locale);
    // "north-west 7: highest ...".
    static QString cellName(MapCell cell, const AltitudeFigures& figures, MapCell highestPart,
                            const QLocale& locale);

    // "138.100° E to 138.900° E, 35.200° N to 35.800° N": west to east,
    // south to north, with as many decimals as show three digits of the
    // box's width (or height): 0.8° wide, three decimals.
    static QString lonLatBox(const orolune::grid::GeoBox& box, const QLocale& locale);
    // "columns 453 to 907, rows 0 to 587": a view in grid cells.
    static QString gridCells(const orolune::melody::View& view, const QLocale& locale);

    // The note's degree as a syllable ("mi"), or for a note out of the scale
    // (its sample had no altitude) "no data" outside the grid, else "sea".
    static QString noteWord(const SpokenNote& note);
    // "E5", the pitch the player sounds.
    static QString pitch(int16_t degree);
    // "3/16 mi (E5) 1,240 m"; without the altitude for a note of no sample.
    static QString staffNote(const SpokenNote& note, const QLocale& locale);
    // "C5 D5 sea E5 ...": the sixteen notes by pitch, the notes without an
    // altitude by their word.
    static QString melody(const orolune::melody::Degrees& degrees,
                          const orolune::melody::NoteFinds& samples);
    // "Region WHERE: FIGURES; melody MELODY".
    static QString regionSentence(const QString& where, const QString& figures,
                                  const QString& melody);
    // "Route ridge.gpx, 7.4 km: highest 1,240 m at 3.2 km, lowest 310 m at
    // 0.0 km; melody MELODY", "Drawn route, ..."; places given as a share
    // of the way when the route has no length on Earth.
    static QString routeSentence(const SpokenRoute& route, const QString& melody,
                                 const QLocale& locale);

    // The profile's description: "lowest 310 m, highest 1,240 m" from its
    // lowest and highest valid altitude, "all sea" when the highest lies
    // below the lowest (no valid sample), or "no region chosen" while no
    // profile is drawn.
    static QString profileRange(bool drawn, double lowest, double highest, const QLocale& locale);

    // Said when Space pauses or resumes the melody.
    static QString playing(bool playing);

    // Accessible names of the controls.
    static QString mapName();
    static QString profileName();
    static QString staffName();
    static QString instrumentListName();
    static QString resizeButtonName();
    static QString quitButtonName();
    // The window's description: the instruction the window shows.
    static QString instruction();
};
