#include "window/table/profile_table_rows.h"

#include "common/melody.h"
#include "melody/altitude_result.h"
#include "melody/note_name.h"

namespace {

// Degrees to a hundred-thousandth (about a metre), kilometres to ten metres.
constexpr int kDegreeDecimals = 5;
constexpr int kKmDecimals = 2;

// A route's note k: its sample's altitude, or sea on the grid and no data
// off it, and where the sample lies along the route.
ProfileTableRow routeRow(const ProfileTableSource& source, int k) {
    using namespace orolune::melody;
    ProfileTableRow row;
    const std::size_t s = noteSample(k, source.xDotWidth);
    const std::vector<double>& samples = source.route->profile.samples;
    if (s >= samples.size() || s >= source.route->along.size()) {
        row.kind = SampleKind::NoData;
        return row;
    }
    const RouteSample& place = source.route->along[s];
    if (isValidAltitude(samples[s])) {
        row.kind = SampleKind::Altitude;
        row.altitude = samples[s];
    } else {
        row.kind = place.onGrid ? SampleKind::Sea : SampleKind::NoData;
    }
    if (source.grid) {
        row.place = EarthPoint{place.lon, place.lat};
        row.kmFromStart = place.km;
    }
    return row;
}

}  // namespace

std::vector<ProfileTableRow> profileTableRows(const ProfileTableSource& source) {
    using namespace orolune::melody;
    std::vector<ProfileTableRow> rows;
    if (source.route) {
        for (int k = 0; k < kNoteCount; ++k) {
            ProfileTableRow row = routeRow(source, k);
            row.number = k + 1;
            row.degree = source.degrees[static_cast<std::size_t>(k)];
            row.note = noteOfDegree(row.degree);
            rows.push_back(row);
        }
        return rows;
    }
    std::optional<EarthPoint> start;
    if (source.view && source.grid)
        start = cellCentreOnEarth(samplePoint(*source.view, source.xDotWidth, 0), *source.grid);
    for (int k = 0; k < kNoteCount; ++k) {
        ProfileTableRow row;
        row.number = k + 1;
        row.degree = source.degrees[static_cast<std::size_t>(k)];
        row.note = noteOfDegree(row.degree);
        if (source.view) {
            const GridPoint point = notePoint(*source.view, source.xDotWidth, k);
            const std::size_t s = noteSample(k, source.xDotWidth);
            const double sample = s < source.samples.size() ? source.samples[s] : kNoAltitude;
            if (isValidAltitude(sample)) {
                row.kind = SampleKind::Altitude;
                row.altitude = sample;
            } else {
                row.kind = liesInGrid(point) ? SampleKind::Sea : SampleKind::NoData;
            }
            if (source.grid) {
                row.place = cellCentreOnEarth(point, *source.grid);
                row.kmFromStart = greatCircleKm(*start, *row.place);
            }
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
    case SampleKind::Altitude:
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
    if (onEarth)
        table.titles << tr("Longitude (°)") << tr("Latitude (°)") << tr("Distance (km)");
    for (const ProfileTableRow& row : rows) {
        QStringList cells = {locale.toString(row.number), altitudeText(row, locale),
                             locale.toString(row.degree),
                             QString::fromStdString(orolune::melody::noteName(row.note))};
        if (onEarth) {
            if (row.place && row.kmFromStart)
                cells << locale.toString(row.place->longitude, 'f', kDegreeDecimals)
                      << locale.toString(row.place->latitude, 'f', kDegreeDecimals)
                      << locale.toString(*row.kmFromStart, 'f', kKmDecimals);
            else
                cells << QString() << QString() << QString();
        }
        table.cells.push_back(cells);
    }
    return table;
}
