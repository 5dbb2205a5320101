// Checks of a route in the real window, from outside the program.
//
//   route_check melody GRID ROUTE_FILE
//     prints the sixteen degrees of the route in the file over the grid (and
//     the header beside it), comma-separated.
//   route_check drawn GRID X0 Y0 X1 Y1
//     the same for a route drawn on the whole grid's map from map pixel
//     (X0, Y0) straight to (X1, Y1).
//   route_check line SHOT.ppm MAP_X MAP_Y
//     passes when the map whose drawing origin is at (MAP_X, MAP_Y) on the
//     screenshot shows a black line that is not the map's diagonal.
//   route_check hear REC.wav STOPPED FROM TO DEGREES
//     passes when the recording plays the melody of DEGREES (comma-separated)
//     as a whole loop in a chain starting between the wall-clock times FROM
//     and TO; STOPPED is when the recorder was stopped.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "gridfile/grid_header.h"
#include "melody/map_box.h"
#include "melody/route.h"
#include "routefile/read_route_file.h"
#include "tests/e2e/grid_file_terrain.h"
#include "tests/e2e/melody_judge.h"
#include "tests/e2e/note_tracker.h"
#include "tests/e2e/ppm_image.h"
#include "tests/e2e/scenario.h"
#include "tests/e2e/wav_file.h"

namespace {

constexpr int kMapPixelsX = 345, kMapPixelsY = 441;  // at 96 dots per inch

int fail(const std::string& why) {
    std::printf("FAIL %s\n", why.c_str());
    return 1;
}

// The route's sixteen degrees over the grid, printed; the exit status.
int printMelody(const std::string& grid, const orolune::melody::RoutePoints& points) {
    const auto terrain = e2e::GridFileTerrain::read(grid);
    const auto box = orolune::grid::readGridHeader(grid);
    if (!terrain || !box)
        return fail("cannot read the grid " + grid + " and its header");
    const double xDot = orolune::melody::mapDotWidth(96);
    auto sampled = orolune::melody::sampleRoute(points, *box, xDot, [&](double row, double column) {
        return terrain->altitude(row, column);
    });
    if (!sampled)
        return fail(sampled.reason());
    const orolune::melody::Degrees degrees = orolune::melody::melodyDegrees(sampled->profile, xDot);
    for (int k = 0; k < 16; ++k)
        std::printf(k ? ",%d" : "%d", degrees[k]);
    std::printf("\n");
    return 0;
}

int drawnMelody(const std::string& grid, double x0, double y0, double x1, double y1) {
    const auto box = orolune::grid::readGridHeader(grid);
    if (!box)
        return fail("no header beside " + grid);
    // Pixel p of the whole grid's map shows column p × 1360 / 345, row q × 1760 / 441.
    const auto onEarth = [&](double x, double y) {
        const double column = x * 1360 / kMapPixelsX, row = y * 1760 / kMapPixelsY;
        return orolune::melody::LonLat{box->west + column / 1360 * (box->east - box->west),
                                       box->north - row / 1760 * (box->north - box->south)};
    };
    return printMelody(grid, {onEarth(x0, y0), onEarth(x1, y1)});
}

// Notes with each run of one repeated note kept once, around the loop: the
// tracker hears a note struck again at once as one long run.
std::vector<int> withoutRepeats(const e2e::Melody& melody) {
    std::vector<int> notes;
    for (const int note : melody)
        if (notes.empty() || notes.back() != note)
            notes.push_back(note);
    while (notes.size() > 1 && notes.back() == notes.front())
        notes.pop_back();
    return notes;
}

// Whether the heard notes (silence and repeats left out) from `fromSeconds`
// to `toSeconds` go once round the loop of `loop`, from any of its notes.
bool heardRound(const std::vector<e2e::NoteRun>& runs, const std::vector<int>& loop,
                double fromSeconds, double toSeconds) {
    std::vector<int> heard;
    for (const e2e::NoteRun& run : runs)
        if (run.start >= fromSeconds && run.start <= toSeconds + 2 && run.note != e2e::kSilence &&
            (heard.empty() || heard.back() != run.note))
            heard.push_back(run.note);
    const std::size_t n = loop.size();
    for (std::size_t first = 0; first + n <= heard.size(); ++first)
        for (std::size_t turn = 0; turn < n; ++turn) {
            bool same = true;
            for (std::size_t i = 0; i < n && same; ++i)
                same = heard[first + i] == loop[(turn + i) % n];
            if (same)
                return true;
        }
    return false;
}

bool isBlack(const e2e::Rgb& c) { return c.r < 24 && c.g < 24 && c.b < 24; }

int lookForLine(const std::string& shot, int mapX, int mapY) {
    e2e::Image image;
    std::string error;
    if (!e2e::readPpm(shot, image, error))
        return fail(error);
    int black = 0, onDiagonal = 0;
    for (int y = 0; y < kMapPixelsY; ++y)
        for (int x = 0; x < kMapPixelsX; ++x) {
            if (!image.contains(mapX + x, mapY + y) || !isBlack(image.at(mapX + x, mapY + y)))
                continue;
            ++black;
            const double diagonalX = static_cast<double>(y) * kMapPixelsX / kMapPixelsY;
            onDiagonal += std::abs(x - diagonalX) <= 2 ? 1 : 0;
        }
    std::printf("%d black map pixels, %d of them on the diagonal\n", black, onDiagonal);
    if (black < 20)
        return fail("no route line on the map");
    if (onDiagonal * 10 >= black * 9)
        return fail("the black line on the map is the diagonal");
    std::printf("ok route line over the map\n");
    return 0;
}

int hear(const std::string& recording, double stopped, double from, double to,
         const std::string& degreeList) {
    std::array<int, 16> degrees{};
    std::stringstream list(degreeList);
    std::string item;
    for (int k = 0; k < 16; ++k) {
        if (!std::getline(list, item, ','))
            return fail("sixteen degrees expected: " + degreeList);
        degrees[k] = std::atoi(item.c_str());
    }
    e2e::Audio audio;
    std::string error;
    if (!e2e::readWav(recording, audio, error))
        return fail(error);
    const double origin = stopped - audio.seconds();
    const std::vector<e2e::NoteRun> runs = e2e::trackNotes(audio);
    const e2e::Melody melody = e2e::toMelody(degrees);
    const e2e::Chain chain = e2e::longestChain(runs, melody, from - origin, to - origin);
    std::printf("expected loop: %s\n%d notes of it heard in a row from %.2f s\n",
                e2e::describeMelody(melody).c_str(), chain.notes(), from - origin);
    const bool round = heardRound(runs, withoutRepeats(melody), from - origin, to - origin);
    std::printf("%s\n", round ? "its loop heard once round, repeated notes as one"
                              : "its loop not heard once round");
    if (chain.notes() < 16 && !round) {
        std::printf("heard:\n%s", e2e::describeRuns(runs).c_str());
        return fail("the route's melody was not heard as a whole loop");
    }
    std::printf("ok route melody heard\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "melody" && argc == 4) {
        auto route = orolune::route::readRouteFile(argv[3]);
        if (!route)
            return fail(route.reason());
        return printMelody(argv[2], route->points);
    }
    if (mode == "drawn" && argc == 7)
        return drawnMelody(argv[2], std::atof(argv[3]), std::atof(argv[4]), std::atof(argv[5]),
                           std::atof(argv[6]));
    if (mode == "line" && argc == 5)
        return lookForLine(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    if (mode == "hear" && argc == 7)
        return hear(argv[2], std::atof(argv[3]), std::atof(argv[4]), std::atof(argv[5]), argv[6]);
    std::fprintf(stderr,
                 "usage: %s melody GRID ROUTE_FILE | drawn GRID X0 Y0 X1 Y1 | line SHOT.ppm MAP_X "
                 "MAP_Y | hear REC.wav STOPPED FROM TO DEGREES\n",
                 argv[0]);
    return 2;
}
