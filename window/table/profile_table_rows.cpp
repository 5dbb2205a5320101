/*
 * Turns the melody the window holds into table rows, then into localised text. profileTableRows
 * reads what each note's sample found and, when a grid box is known, places the sample on Earth.
 * ProfileTableWords formats those rows in the user's locale, and ProfileTableText joins them into
 * lines for the clipboard.
 */
#include "window/table/profile_table_rows.h"

#include "common/melody.h"
#include "melody/note_name.h"

namespace {

// Degrees to a hundred-thousandth (about a metre), kilometres to ten metres.
constexpr int kDegreeDecimals = 5;
constexpr int kKmDecimals = 2;

}  // namespace

// Each row tells what its note's sample found and, with a box on Earth,
// where the sample lies: the centre of the cell it read and its distance from
// the diagonal's first cell, or its place and distance along the route.
std::vector<ProfileTableRow> profileTableRows(const ProfileTableSource& source) {
    using namespace orolune::melody;
    NoteFinds finds;
    // The route is checked before the view, so when both are set the finds come from the route.
    // With neither, finds stays as it was default-constructed.
    if (source.route)
        finds = routeNoteFinds(*source.route, source.xDotWidth);
    else if (source.view)
        finds = viewNoteFinds(*source.view, source.xDotWidth, source.samples);
    std::optional<LonLat> start;
    // The start is the centre of the cell that sample 0 read on the diagonal. It exists only for a
    // view on a known grid, and every view row's distance is measured from it.
    if (source.view && source.grid)
        start = cellCentreOnEarth(samplePoint(*source.view, source.xDotWidth, 0), *source.grid);

    std::vector<ProfileTableRow> rows;
    // Always kNoteCount rows. finds and degrees are indexed by k, so both must hold at least
    // kNoteCount entries.
    for (int k = 0; k < kNoteCount; ++k) {
        ProfileTableRow row;
        row.number = k + 1;
        row.kind = finds[static_cast<std::size_t>(k)].kind;
        row.altitude = finds[static_cast<std::size_t>(k)].altitude;
        row.degree = source.degrees[static_cast<std::size_t>(k)];
        row.note = noteOfDegree(row.degree);
        // s is the index of note k's sample. For a route it indexes along, and a sample past its
        // end leaves the row's place and distance empty.
        const std::size_t s = noteSample(k, source.xDotWidth);
        if (source.route && source.grid && s < source.route->along.size()) {
            const RouteSample& place = source.route->along[s];
            row.place = LonLat{place.lon, place.lat};
            row.kmFromStart = place.km;
        } else if (!source.route && start) {
            row.place =
                cellCentreOnEarth(notePoint(*source.view, source.xDotWidth, k), *source.grid);
            row.kmFromStart = greatCircleKm(*start, *row.place);
        }
        rows.push_back(row);
    }
    return rows;
}

QString ProfileTableText::tabSeparated() const {
    QString text = titles.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (const QStringList& row : cells)
        text += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return text;
}

QString ProfileTableWords::altitudeText(const ProfileTableRow& row, const QLocale& locale) {
    switch (row.kind) {
    // NotSampled falls out of the switch to the fallback below, which also answers any value
    // outside the listed kinds.
    case SampleKind::Altitude:
        // Rounded to whole metres with the locale's separators: 1234.6 shows as "1,235 m" in an
        // English locale.
        return tr("%1 m").arg(locale.toString(row.altitude, 'f', 0));
    case SampleKind::Sea:
        return tr("sea");
    case SampleKind::NoData:
        return tr("no data");
    case SampleKind::NotSampled:
        break;
    }
    return tr("start-up scale");
}

ProfileTableText ProfileTableWords::text(const std::vector<ProfileTableRow>& rows, bool onEarth,
                                         const QLocale& locale) {
    ProfileTableText table;
    table.titles = {tr("No."), tr("Altitude"), tr("Degree"), tr("Note")};
    // Three more titles only on Earth; the row loop below adds three cells under the same flag, so
    // every row has as many cells as there are titles.
    if (onEarth)
        table.titles << tr("Longitude (°)") << tr("Latitude (°)") << tr("Distance (km)");
    for (const ProfileTableRow& row : rows) {
        QStringList cells = {locale.toString(row.number), altitudeText(row, locale),
                             locale.toString(row.degree),
                             QString::fromStdString(orolune::melody::noteName(row.note))};
        if (onEarth) {
            // Both place and distance are needed. When either is missing, three empty cells keep
            // the columns lined up.
            if (row.place && row.kmFromStart)
                cells << locale.toString(row.place->lon, 'f', kDegreeDecimals)
                      << locale.toString(row.place->lat, 'f', kDegreeDecimals)
                      << locale.toString(*row.kmFromStart, 'f', kKmDecimals);
            else
                cells << QString() << QString() << QString();
        }
        table.cells.push_back(cells);
    }
    return table;
}
