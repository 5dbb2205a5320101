/*
 * Builds the spoken strings from plain values, each piece through tr() so translations can reorder
 * the arguments and each number through the given QLocale. Larger sentences are assembled from the
 * small helpers: figures from altitude and direction, cellName from cellPlace and figures, melody
 * from pitch and noteWord, and the region and route sentences from those.
 */
#include "window/access/spoken_words.h"

#include <QStringList>
#include <cmath>

#include "common/melody.h"
#include "melody/altitude_result.h"
#include "melody/note_name.h"

namespace {

// Decimals that show three significant digits of a span: 0 for 1360 cells,
// 2 for a box 4° wide; never more than 6.
int decimalsFor(double span) {
    const double size = std::fabs(span);
    // The negated test also catches NaN; zero, NaN and infinite spans get 0 decimals.
    if (!(size > 0) || !std::isfinite(size))
        return 0;
    // Span 0.8: log10 is -0.097, floor -1, so 3 decimals; span 0.00001: floor -5 gives 7, clamped
    // to 6.
    return std::clamp(2 - static_cast<int>(std::floor(std::log10(size))), 0, 6);
}

// A longitude brought into -180..180, the way maps name it.
double namedLongitude(double longitude) {
    // fmod keeps the argument's sign, so 190 becomes -170, -190 becomes 170, -180 becomes 180 and
    // 180 stays.
    double named = std::fmod(longitude, 360.0);
    if (named > 180)
        named -= 360;
    else if (named <= -180)
        named += 360;
    return named;
}

}  // namespace

QString SpokenWords::altitude(double metres, const QLocale& locale) {
    // llround rounds halves away from zero: 1239.5 m is spoken 1240 m.
    return tr("%1 m").arg(locale.toString(static_cast<qlonglong>(std::llround(metres))));
}

QString SpokenWords::direction(MapCell part) {
    // The digits are laid out as on a numeric keypad, 7 to 9 the northern row and 1 to 3 the
    // southern; 3 and any digit not listed give south-east.
    switch (digitOfCell(part)) {
    case 7:
        return tr("north-west");
    case 8:
        return tr("north");
    case 9:
        return tr("north-east");
    case 4:
        return tr("west");
    case 5:
        return tr("centre");
    case 6:
        return tr("east");
    case 1:
        return tr("south-west");
    case 2:
        return tr("south");
    default:
        return tr("south-east");
    }
}

QString SpokenWords::cellPlace(MapCell cell) {
    return tr("%1 %2").arg(direction(cell)).arg(digitOfCell(cell));
}

QString SpokenWords::figures(const AltitudeFigures& figures, MapCell highestPart,
                             const QLocale& locale) {
    // Missing either extreme means the area has no altitude.
    if (!figures.highest || !figures.lowest)
        return tr("all sea");
    // The share is a fraction: 0.124 gives 12.4, spoken 12%.
    const long long percent = std::llround(figures.seaShare() * 100);
    return tr("highest %1 in the %2, lowest %3, %4% sea")
        .arg(altitude(*figures.highest, locale), direction(highestPart),
             altitude(*figures.lowest, locale), locale.toString(static_cast<qlonglong>(percent)));
}

QString SpokenWords::cellName(MapCell cell, const AltitudeFigures& cellFigures, MapCell highestPart,
                              const QLocale& locale) {
    return tr("%1: %2").arg(cellPlace(cell), figures(cellFigures, highestPart, locale));
}

QString SpokenWords::lonLatBox(const orolune::grid::GeoBox& box, const QLocale& locale) {
    // Each axis gets its own decimals, from the box's width and its height.
    const int lonDecimals = decimalsFor(box.east - box.west);
    const int latDecimals = decimalsFor(box.north - box.south);
    const auto lon = [&](double value) {
        // 200 becomes -160, spoken "160° W"; 0 counts as east, and latitude 0 as north.
        const double named = namedLongitude(value);
        const QString number = locale.toString(std::fabs(named), 'f', lonDecimals);
        return named < 0 ? tr("%1° W").arg(number) : tr("%1° E").arg(number);
    };
    const auto lat = [&](double value) {
        const QString number = locale.toString(std::fabs(value), 'f', latDecimals);
        return value < 0 ? tr("%1° S").arg(number) : tr("%1° N").arg(number);
    };
    return tr("%1 to %2, %3 to %4")
        .arg(lon(box.west), lon(box.east), lat(box.south), lat(box.north));
}

QString SpokenWords::gridCells(const orolune::melody::View& view, const QLocale& locale) {
    const int columnDecimals = decimalsFor(view.xEnd - view.xBegin);
    const int rowDecimals = decimalsFor(view.yEnd - view.yBegin);
    return tr("columns %1 to %2, rows %3 to %4")
        .arg(locale.toString(view.xBegin, 'f', columnDecimals),
             locale.toString(view.xEnd, 'f', columnDecimals),
             locale.toString(view.yBegin, 'f', rowDecimals),
             locale.toString(view.yEnd, 'f', rowDecimals));
}

QString SpokenWords::noteWord(const SpokenNote& note) {
    // Degrees 7 and 8 repeat do and re an octave up; any other degree falls to the default.
    switch (note.degree) {
    case 0:
    case 7:
        return tr("do");
    case 1:
    case 8:
        return tr("re");
    case 2:
        return tr("mi");
    case 3:
        return tr("fa");
    case 4:
        return tr("sol");
    case 5:
        return tr("la");
    case 6:
        return tr("ti");
    default:
        // Out of the scale only when the sample had no altitude.
        return note.sample.kind == orolune::melody::SampleKind::NoData ? tr("no data") : tr("sea");
    }
}

QString SpokenWords::pitch(int16_t degree) {
    return QString::fromStdString(orolune::melody::noteName(orolune::melody::noteOfDegree(degree)));
}

QString SpokenWords::staffNote(const SpokenNote& note, const QLocale& locale) {
    // The index is 0-based but spoken from 1: index 2 reads "3/" followed by kNoteCount.
    const QString number = tr("%1/%2").arg(note.index + 1).arg(orolune::melody::kNoteCount);
    const QString heard = tr("%1 (%2)").arg(noteWord(note), pitch(note.degree));
    // Only an Altitude sample carries a height; other kinds omit it.
    if (note.sample.kind != orolune::melody::SampleKind::Altitude)
        return tr("%1 %2").arg(number, heard);
    return tr("%1 %2 %3").arg(number, heard, altitude(note.sample.altitude, locale));
}

QString SpokenWords::melody(const orolune::melody::Degrees& degrees,
                            const orolune::melody::NoteFinds& samples) {
    QStringList words;
    for (int k = 0; k < orolune::melody::kNoteCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const SpokenNote note{k, degrees[i], samples[i]};
        // In-scale notes are spoken by pitch, the rest by noteWord, "sea" or "no data".
        const bool inScale =
            orolune::melody::noteOfDegree(degrees[i]) != orolune::melody::kOutOfScaleNote;
        words << (inScale ? pitch(degrees[i]) : noteWord(note));
    }
    return words.join(QLatin1Char(' '));
}

QString SpokenWords::regionSentence(const QString& where, const QString& figures,
                                    const QString& melody) {
    return tr("Region %1: %2; melody %3").arg(where, figures, melody);
}

QString SpokenWords::routeSentence(const SpokenRoute& route, const QString& melody,
                                   const QLocale& locale) {
    const auto km = [&](double value) { return tr("%1 km").arg(locale.toString(value, 'f', 1)); };
    // An empty file name marks a route drawn on the map.
    QString title = route.file.isEmpty() ? tr("Drawn route") : tr("Route %1").arg(route.file);
    if (route.lengthKm)
        title = tr("%1, %2").arg(title, km(*route.lengthKm));
    const auto place = [&](const SpokenRoute::Point& point) {
        // With a length, each extreme is placed in km from the start; without, as a percentage, so
        // fraction 0.75 reads 75%.
        if (route.lengthKm)
            return tr("%1 at %2").arg(altitude(point.altitude, locale), km(point.km));
        return tr("%1 at %2% of the way")
            .arg(altitude(point.altitude, locale),
                 locale.toString(static_cast<qlonglong>(std::llround(point.fraction * 100))));
    };
    const QString figures =
        route.highest && route.lowest
            ? tr("highest %1, lowest %2").arg(place(*route.highest), place(*route.lowest))
            : tr("no altitude along it");
    return tr("%1: %2; melody %3").arg(title, figures, melody);
}

QString SpokenWords::profileRange(bool drawn, double lowest, double highest,
                                  const QLocale& locale) {
    // Not drawn is checked first, so an undrawn profile never reads as all sea.
    if (!drawn)
        return tr("no region chosen");
    if (highest < lowest)
        return tr("all sea");
    return tr("lowest %1, highest %2").arg(altitude(lowest, locale), altitude(highest, locale));
}

QString SpokenWords::playing(bool playing) { return playing ? tr("playing") : tr("paused"); }

QString SpokenWords::mapName() { return tr("Map"); }
QString SpokenWords::profileName() { return tr("Elevation profile"); }
QString SpokenWords::staffName() { return tr("Staff"); }
QString SpokenWords::instrumentListName() { return tr("Instrument"); }
QString SpokenWords::resizeButtonName() { return tr("Original size"); }
QString SpokenWords::quitButtonName() { return tr("Quit"); }

QString SpokenWords::instruction() {
    return tr(
        "Choose a region on the map to the left: drag the mouse across it from top left "
        "to bottom right. The more rugged the region, the more interesting the music.");
}
