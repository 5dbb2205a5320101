// The profile table's contents, without widgets: one row per note of the
// melody the window holds, with the altitude its sample found, its degree
// and note, where the sample lies on Earth and how far it is from the start
// of the diagonal, or along the route whose profile made the melody; and the
// rows as the table shows and copies them.
#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <vector>

#include "melody/note_finds.h"
#include "melody/note_places.h"
#include "melody/profile.h"
#include "melody/region.h"
#include "melody/route.h"

// What the table is made from: the view whose profile made the melody (none
// for the start-up scale), or the route whose profile made it, the map's
// width in pixels, the profile's samples, the melody, and the grid's box on
// Earth when its header gives one.
struct ProfileTableSource {
    std::optional<orolune::melody::View> view;
    const orolune::melody::RouteProfile* route = nullptr;  // the samples are its profile's
    double xDotWidth = 0;
    std::span<const double> samples;
    orolune::melody::Degrees degrees{};
    std::optional<orolune::melody::LonLatBox> grid;
};

using SampleKind = orolune::melody::SampleKind;

struct ProfileTableRow {
    int number = 0;  // 1 to 16
    SampleKind kind = SampleKind::NotSampled;
    double altitude = 0;  // metres, for SampleKind::Altitude
    int degree = 0;
    int note = 0;  // the MIDI note the player sends
    // The centre of the cell the sample read, and its distance from the
    // centre of the diagonal's first cell; for a route, the sample's place
    // and its distance along the route.
    std::optional<orolune::melody::LonLat> place;
    std::optional<double> kmFromStart;
};

std::vector<ProfileTableRow> profileTableRows(const ProfileTableSource& source);

// The table as text: its column titles and its cells, in the user's language
// and number format. Longitude, latitude and distance are left out without a
// box on Earth.
struct ProfileTableText {
    QStringList titles;
    std::vector<QStringList> cells;

    // A header line and one line per row, cells separated by tabs.
    QString tabSeparated() const;
};

class ProfileTableWords {
    Q_DECLARE_TR_FUNCTIONS(ProfileTableWords)

public:
    static ProfileTableText text(const std::vector<ProfileTableRow>& rows, bool onEarth,
                                 const QLocale& locale);
    static QString altitudeText(const ProfileTableRow& row, const QLocale& locale);
};
