/*
 * Tests the text header that sits beside a grid file: headerText writes a box, an optional grid
 * fingerprint and an optional altitude range, and parseGridHeader reads them back or refuses with
 * a one-line reason. The fingerprint is a byte count and a CRC-32, built by fingerprintOf and
 * extendFingerprint, and it ties a header to one grid's bytes. inspectGridHeader finds the header
 * through headerPathFor, checks it against the grid on disk, and either gives the whole header and
 * its box or says why the header was ignored; readGridHeader gives only the box. The last test
 * opens a grid through its header with GDAL.
 */
#include "gridfile/grid_header.h"

#include <cpl_conv.h>
#include <fstream>
#include <functional>
#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <memory>
#include <span>
#include <sys/stat.h>
#include <vector>

#include "gridfile/grid_format.h"
#include "tests/platform/files/scratch_folder.h"

namespace orolune::grid {
namespace {

using files::testing::ScratchFolder;
using files::testing::writeText;

// The aggregate order reads west, south, east, north, as GeoBox{-180, -90, 180, 90} below shows;
// most tests write this box and check its edges back.
constexpr GeoBox kJapan{129.5, 30.8, 142.55, 44.2};

// A whole grid's bytes, different for each seed.
std::string patternedGridBytes(unsigned seed) {
    // Full size, so a header's byte count matches; only the bytes differ between seeds.
    std::string bytes(kFileBytes, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Each byte mixes its index with the seed, so two seeds give grids of equal size but
        // different bytes, which the stale-pair tests below rely on to tell two grids apart.
        bytes[i] = static_cast<char>((i * 2654435761u + seed) >> 13);
    }
    return bytes;
}

TEST(GridHeaderTest, HeaderLiesBesideTheGridUnderItsStem) {
    struct Case {
        std::filesystem::path grid, header;
    };
    // Only the last extension is replaced by .hdr, as "a.b.dat" shows, and a name with no
    // extension has .hdr added.
    for (const Case& c :
         {Case{"out.dat", "out.hdr"}, Case{"/data/maps/alps.dat", "/data/maps/alps.hdr"},
          Case{"grid", "grid.hdr"}, Case{"a.b.dat", "a.b.hdr"}}) {
        EXPECT_EQ(headerPathFor(c.grid), c.header) << c.grid;
    }
}

TEST(GridHeaderTest, TextReadsBackAsTheSameBox) {
    // The boxes include one running past 180 east, the whole earth, and a west edge with nine
    // decimals, so the written text must keep enough digits for EXPECT_DOUBLE_EQ's tolerance of
    // four units in the last place.
    for (const GeoBox& box : {kJapan, GeoBox{179, -1, 181, 1}, GeoBox{-180, -90, 180, 90},
                              GeoBox{-0.123456789, 51.4, 0.1, 51.6}}) {
        auto read = parseGridHeader(headerText(box));
        ASSERT_TRUE(read) << headerText(box) << read.reason();
        EXPECT_DOUBLE_EQ(read->box.west, box.west);
        EXPECT_DOUBLE_EQ(read->box.east, box.east);
        EXPECT_DOUBLE_EQ(read->box.south, box.south);
        EXPECT_DOUBLE_EQ(read->box.north, box.north);
        EXPECT_FALSE(read->grid) << "no grid was named";
    }
}

TEST(GridHeaderTest, TextRecordsTheGridItWasWrittenFor) {
    const GridFingerprint grid{kFileBytes, 0x807bc06e};
    const std::string text = headerText(kJapan, grid);
    // The newline on each side makes each search match a whole line: the size in decimal and the
    // CRC in lower-case hex after 0x.
    EXPECT_NE(text.find("\ngrid file bytes = 4787200\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\ngrid file crc32 = 0x807bc06e\n"), std::string::npos) << text;
    auto read = parseGridHeader(text);
    ASSERT_TRUE(read) << read.reason();
    EXPECT_EQ(read->grid, grid);
    EXPECT_DOUBLE_EQ(read->box.west, kJapan.west);
}

// The converter records the grid's lowest and highest altitude; older
// headers have neither and still read, and a record that cannot be read
// makes the header unusable, as an unreadable grid record does.
TEST(GridHeaderTest, TextRecordsTheGridsAltitudes) {
    const GridFingerprint grid{kFileBytes, 0x807bc06e};
    const std::string text = headerText(kJapan, grid, AltitudeRange{12, 3776});
    EXPECT_NE(text.find("\nlowest altitude = 12\nhighest altitude = 3776\n"), std::string::npos)
        << text;
    auto read = parseGridHeader(text);
    ASSERT_TRUE(read) << read.reason();
    EXPECT_EQ(read->altitudes, (AltitudeRange{12, 3776}));
    EXPECT_EQ(read->grid, grid) << "the grid's record is the same with altitudes beside it";

    // A header with a grid record but no altitudes still reads, with altitudes empty.
    auto older = parseGridHeader(headerText(kJapan, grid));
    ASSERT_TRUE(older) << older.reason();
    EXPECT_FALSE(older->altitudes);
    EXPECT_EQ(older->grid, grid);

    struct Case {
        const char* what;
        std::string fields;
    };
    // Each case is appended to a header that has no altitudes; half a pair, a word, lowest above
    // highest and an infinity all give one and the same reason.
    const Case unreadable[] = {
        {"lowest only", "lowest altitude = 12\n"},
        {"highest only", "highest altitude = 3776\n"},
        {"not a number", "lowest altitude = low\nhighest altitude = 3776\n"},
        {"upside down", "lowest altitude = 3776\nhighest altitude = 12\n"},
        {"not finite", "lowest altitude = 0\nhighest altitude = inf\n"},
    };
    for (const Case& c : unreadable) {
        const auto parsed = parseGridHeader(headerText(kJapan) + c.fields);
        ASSERT_FALSE(parsed) << c.what;
        EXPECT_EQ(parsed.reason(),
                  "its record of the grid's lowest and highest altitude cannot be read")
            << c.what;
    }
    // A flat grid has one altitude for both.
    auto flat = parseGridHeader(headerText(kJapan) + "lowest altitude = 5\nhighest altitude = 5\n");
    ASSERT_TRUE(flat) << flat.reason();
    // Equal lowest and highest are taken, so only a lowest above the highest counts as upside
    // down.
    EXPECT_EQ(flat->altitudes, (AltitudeRange{5, 5}));
}

TEST(GridHeaderTest, ReferencePixelAtACellCentreIsUnderstood) {
    // Another writer may anchor the map at the centre of the first cell.
    std::string text =
        "ENVI\nsamples = 1360\nlines = 1760\nbands = 1\ndata type = 12\n"
        "byte order = 0\nheader offset = 0\n"
        "map info = {Geographic Lat/Lon, 1.5, 1.5, 10.005,\n  49.995, 0.01, 0.01,\n"
        "  WGS-84, units=Degrees}\n";
    // The map info gives the reference pixel, its longitude and latitude, then cell width and
    // height; pixel 1.5, 1.5 is the first cell's centre, half a cell in from the corner, so west =
    // 10.005 − 0.005 = 10.0 and north = 49.995 + 0.005 = 50.0, and the far edges lie 1360 × 0.01 =
    // 13.6 east and 1760 × 0.01 = 17.6 south.
    auto header = parseGridHeader(text);
    ASSERT_TRUE(header) << header.reason();
    EXPECT_DOUBLE_EQ(header->box.west, 10.0);
    EXPECT_DOUBLE_EQ(header->box.north, 50.0);
    EXPECT_DOUBLE_EQ(header->box.east, 10.0 + 13.6);
    EXPECT_DOUBLE_EQ(header->box.south, 50.0 - 17.6);
}

TEST(GridHeaderTest, HeaderForAnotherGridIsNotTaken) {
    const std::string good = headerText(kJapan);
    // Changes one field of a good header; EXPECT_NE reports a field the writer no longer spells
    // this way, where replace at npos would otherwise throw.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    struct Case {
        const char* what;
        std::string text;
    };
    // Each case breaks one thing the reader of this grid depends on: 1360 × 1760 cells, one band,
    // unsigned 16-bit cells, low byte first, no leading bytes, and a geographic map that is not
    // rotated; a cut-off text and an empty one are refused as well.
    const Case cases[] = {
        {"not ENVI", replaced("ENVI\n", "PDS\n")},
        {"other width", replaced("samples = 1360", "samples = 1359")},
        {"other height", replaced("lines = 1760", "lines = 880")},
        {"signed cells", replaced("data type = 12", "data type = 2")},
        {"big-endian", replaced("byte order = 0", "byte order = 1")},
        {"header bytes", replaced("header offset = 0", "header offset = 512")},
        {"two bands", replaced("bands = 1", "bands = 2")},
        {"projected", replaced("Geographic Lat/Lon", "UTM")},
        {"rotated", replaced("units=Degrees", "units=Degrees, rotation=30")},
        {"no map", replaced("map info", "map note")},
        {"unclosed brace", good.substr(0, good.find("WGS-84"))},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        const auto parsed = parseGridHeader(c.text);
        EXPECT_FALSE(parsed) << c.what;
        if (!parsed) {
            EXPECT_FALSE(parsed.reason().empty()) << c.what;
            // A reason must be neither empty nor longer than one line, since it is shown as a
            // one-line notice.
            EXPECT_EQ(parsed.reason().find('\n'), std::string::npos) << c.what;
        }
    }
}

// A header whose map gives no usable box on the earth: the box must be
// finite, within ±360° of longitude and ±90° of latitude, and have some width
// and height.
TEST(GridHeaderTest, HeaderWithoutAUsableBoxIsNotTaken) {
    auto withMap = [](const std::string& west, const std::string& north, const std::string& width,
                      const std::string& height) {
        // The reference pixel 1, 1 puts the given west and north at the corner of the first cell.
        return "ENVI\nsamples = 1360\nlines = 1760\nbands = 1\ndata type = 12\n"
               "byte order = 0\nheader offset = 0\n"
               "map info = {Geographic Lat/Lon, 1, 1, " +
               west + ", " + north + ", " + width + ", " + height + ", WGS-84, units=Degrees}\n";
    };
    struct Case {
        const char* what;
        std::string text;
        const char* reason;  // the part of the reason that says what is wrong
    };
    // Worked edges: 1360 × 1e306 overflows to infinity; 130 + 1360 × 4.9e-324 rounds back to 130;
    // 359 + 13.6 = 372.6 east; −80 − 17.6 = −97.6 south; 10 + 1360 × 1 = 1370 east. The reason
    // "beyond 360 degrees" is shared by the latitude cases.
    const Case cases[] = {
        {"huge cells: an infinite box", withMap("0", "0", "1e306", "0.01"), "not finite"},
        {"huge cells down", withMap("0", "0", "0.01", "1e306"), "not finite"},
        {"denormal cells: no width", withMap("130", "40", "4.9e-324", "0.01"),
         "no width or no height"},
        {"denormal cells at 0°: no width", withMap("0", "40", "1e-310", "0.01"),
         "no width or no height"},
        {"denormal cells: no height", withMap("130", "40", "0.01", "1e-320"),
         "no width or no height"},
        {"zero cells", withMap("130", "40", "0", "0.01"), "no width or no height"},
        {"negative cells", withMap("130", "40", "0.01", "-0.01"), "no width or no height"},
        {"east of 360°", withMap("359", "40", "0.01", "0.01"), "beyond 360 degrees"},
        {"west of -360°", withMap("-361", "40", "0.01", "0.01"), "beyond 360 degrees"},
        {"north of 90°", withMap("130", "91", "0.01", "0.01"), "beyond 360 degrees"},
        {"south of -90°", withMap("130", "-80", "0.01", "0.01"), "beyond 360 degrees"},
        {"one degree per cell", withMap("10", "50", "1", "1"), "beyond 360 degrees"},
    };
    for (const Case& c : cases) {
        const auto parsed = parseGridHeader(c.text);
        EXPECT_FALSE(parsed) << c.what;
        if (!parsed) {
            EXPECT_NE(parsed.reason().find(c.reason), std::string::npos)
                << c.what << ": " << parsed.reason();
        }
    }
    // The edges of the earth themselves are a box, rounding of the cell size included.
    for (const std::string& text :
         {withMap("-360", "90", "0.5294117647058824", "0.1022727272727273"),
          withMap("-180", "90", "0.2647058823529412", "0.10227272727272728")}) {
        // parseGridHeader is called a second time only to print the reason when the first call
        // fails.
        EXPECT_TRUE(parseGridHeader(text)) << text << parseGridHeader(text).reason();
    }
}

TEST(GridFingerprintTest, IsTheSizeAndTheCrc32OfZlibAndGzip) {
    struct Case {
        std::string bytes;
        std::uint32_t crc32;
    };
    // The empty text must give size 0 and CRC 0.
    for (const Case& c : {Case{"", 0}, Case{"123456789", 0xCBF43926},
                          Case{"The quick brown fox jumps over the lazy dog", 0x414FA339}}) {
        const auto bytes =
            std::span(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size());
        EXPECT_EQ(fingerprintOf(bytes), (GridFingerprint{c.bytes.size(), c.crc32})) << c.bytes;
        // In two pieces, as the converter writes rows.
        const auto half = bytes.size() / 2;
        // Splits 9 bytes into 4 and 5, and the empty text into 0 and 0; extending must carry both
        // the size and the running CRC so that a grid written row by row gets the fingerprint of
        // the whole.
        EXPECT_EQ(extendFingerprint(fingerprintOf(bytes.first(half)), bytes.subspan(half)),
                  fingerprintOf(bytes))
            << c.bytes;
    }
}

class GridHeaderFileTest : public ::testing::Test {
protected:
    ScratchFolder folder;
    // Declared after folder, so folder already exists when this initialiser runs; the grid file
    // itself is only written by the tests that need it.
    std::filesystem::path grid = folder / "out.dat";
};

TEST_F(GridHeaderFileTest, ReadsTheHeaderBesideTheGrid) {
    writeText(folder / "out.hdr", headerText(kJapan));
    auto box = readGridHeader(grid);
    ASSERT_TRUE(box);
    EXPECT_DOUBLE_EQ(box->west, kJapan.west);
    EXPECT_DOUBLE_EQ(box->north, kJapan.north);
}

// A header that names its grid is taken beside that grid only: a grid
// replaced while its old header stayed (a conversion stopped between its two
// renames, a grid copied over another) is a stale pair, and the header is
// ignored with a reason. A header that names no grid, as written before the
// grid was named, is taken at its word.
TEST_F(GridHeaderFileTest, HeaderIsTakenBesideItsOwnGridOnly) {
    const std::string written = patternedGridBytes(1);
    const auto fingerprint = fingerprintOf(
        std::span(reinterpret_cast<const unsigned char*>(written.data()), written.size()));
    struct Case {
        const char* what;
        std::string gridBytes;
        std::string header;
        const char* ignoredBecause;  // part of the reason, or null when the header is taken
    };
    std::string longer = written + "more";
    std::string changed = written;
    // Flipping one bit in mid-file keeps the size, so only the CRC can tell this grid from the
    // recorded one.
    changed[kFileBytes / 2] ^= 0x01;
    const Case cases[] = {
        {"its own grid", written, headerText(kJapan, fingerprint), nullptr},
        {"a header naming no grid", patternedGridBytes(2), headerText(kJapan), nullptr},
        {"a grid of another conversion", patternedGridBytes(2), headerText(kJapan, fingerprint),
         "it was written for another grid: it records a CRC-32 of"},
        {"one cell changed", changed, headerText(kJapan, fingerprint), "another grid"},
        {"a longer grid", longer, headerText(kJapan, fingerprint),
         "it records 4787200 bytes, out.dat has 4787204"},
        {"a grid cut short", written.substr(0, 1000), headerText(kJapan, fingerprint),
         "it records 4787200 bytes, out.dat has 1000"},
        {"no grid at all", "", headerText(kJapan, fingerprint), "out.dat cannot be read"},
        {"an unreadable record", written,
         headerText(kJapan) + "grid file bytes = 4787200\ngrid file crc32 = zero\n",
         "size and CRC-32 cannot be read"},
        {"half a record", written, headerText(kJapan) + "grid file bytes = 4787200\n",
         "size and CRC-32 cannot be read"},
    };
    for (const Case& c : cases) {
        // The grid is removed first, so "no grid at all" really has none after earlier cases wrote
        // one.
        std::filesystem::remove(grid);
        if (c.what != std::string("no grid at all")) {
            writeText(grid, c.gridBytes);
        }
        writeText(folder / "out.hdr", c.header);
        const GridHeaderReading reading = inspectGridHeader(grid);
        if (!c.ignoredBecause) {
            ASSERT_TRUE(reading.box) << c.what << ": " << reading.ignoredBecause.value_or("");
            EXPECT_DOUBLE_EQ(reading.box->west, kJapan.west) << c.what;
            EXPECT_FALSE(reading.ignoredBecause) << c.what;
            continue;
        }
        EXPECT_FALSE(reading.box) << c.what;
        // For an ignored header, readGridHeader must agree and give no box either.
        EXPECT_FALSE(readGridHeader(grid)) << c.what;
        ASSERT_TRUE(reading.ignoredBecause) << c.what;
        EXPECT_NE(reading.ignoredBecause->find(c.ignoredBecause), std::string::npos)
            << c.what << ": " << *reading.ignoredBecause;
    }
}

// The reading gives all of a usable header, its altitudes with it; an
// ignored header gives none of it.
TEST_F(GridHeaderFileTest, ReadingGivesTheWholeUsableHeader) {
    const std::string written = patternedGridBytes(3);
    const auto fingerprint = fingerprintOf(
        std::span(reinterpret_cast<const unsigned char*>(written.data()), written.size()));
    writeText(grid, written);
    writeText(folder / "out.hdr", headerText(kJapan, fingerprint, AltitudeRange{0, 2500}));
    const GridHeaderReading reading = inspectGridHeader(grid);
    ASSERT_TRUE(reading.header) << reading.ignoredBecause.value_or("");
    EXPECT_EQ(reading.header->altitudes, (AltitudeRange{0, 2500}));
    EXPECT_EQ(reading.header->grid, fingerprint);
    ASSERT_TRUE(reading.box);
    EXPECT_DOUBLE_EQ(reading.header->box.west, reading.box->west);

    // Same size, different bytes: only the CRC now disagrees, and the whole header goes, altitudes
    // and all.
    writeText(grid, patternedGridBytes(4));
    const GridHeaderReading stale = inspectGridHeader(grid);
    EXPECT_FALSE(stale.header);
    EXPECT_TRUE(stale.ignoredBecause);
}

// Why a header that is there is ignored, for the one-line notice; no header
// at all needs no word.
TEST_F(GridHeaderFileTest, SaysWhyAHeaderThatIsThereIsIgnored) {
    // With no header file at all, there is no reason to give.
    EXPECT_FALSE(inspectGridHeader(grid).ignoredBecause) << "no header";
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path& header)> make;
        const char* ignoredBecause;
    };
    const Case cases[] = {
        {"not a header", [](const auto& header) { writeText(header, "hello\n"); },
         "it is not an ENVI header"},
        {"another grid's shape",
         [](const auto& header) {
             std::string text = headerText(kJapan);
             // 12 is the length of "lines = 1760".
             text.replace(text.find("lines = 1760"), 12, "lines = 880");
             writeText(header, text);
         },
         "it does not describe a 1360 x 1760 grid"},
        {"an infinite box",
         [](const auto& header) {
             std::string text = headerText(kJapan);
             const auto start = text.find("map info");
             // Replaces the map info line from its start to its newline; 1360 cells of width 1e306
             // overflow to an infinite east edge.
             text.replace(start, text.find('\n', start) - start,
                          "map info = {Geographic Lat/Lon, 1, 1, 0, 0, 1e306, 1, WGS-84}");
             writeText(header, text);
         },
         "its box is not finite"},
        {"a folder", [](const auto& header) { std::filesystem::create_directory(header); },
         "it is not a regular file"},
        {"huge", [](const auto& header) { writeText(header, std::string(100000, ' ')); },
         "larger than a grid's header"},
    };
    for (const Case& c : cases) {
        const auto header = folder / "out.hdr";
        // remove_all clears whatever the last case left there, a file or a folder.
        std::filesystem::remove_all(header);
        c.make(header);
        const GridHeaderReading reading = inspectGridHeader(grid);
        EXPECT_FALSE(reading.box) << c.what;
        ASSERT_TRUE(reading.ignoredBecause) << c.what;
        EXPECT_NE(reading.ignoredBecause->find(c.ignoredBecause), std::string::npos)
            << c.what << ": " << *reading.ignoredBecause;
    }
}

TEST_F(GridHeaderFileTest, NothingWhereNoRegularHeaderIs) {
    EXPECT_FALSE(readGridHeader(grid)) << "no header at all";
    // A folder at the header's path is not a header.
    std::filesystem::create_directory(folder / "out.hdr");
    EXPECT_FALSE(readGridHeader(grid)) << "a folder";
    std::filesystem::remove(folder / "out.hdr");
    // A FIFO must not be opened: it would wait for a writer for ever.
    ASSERT_EQ(::mkfifo((folder / "out.hdr").c_str(), 0644), 0);
    EXPECT_FALSE(readGridHeader(grid)) << "a FIFO";
}

TEST_F(GridHeaderFileTest, GdalReadsTheGridThroughItsHeader) {
    // All-zero cells; two cells are then marked.
    std::vector<unsigned char> cells(kFileBytes, 0);
    // Row 2, column 3 holds 1234; the last cell has no data.
    const std::size_t marked = 2 * 2 * kColumns + 2 * 3;
    // Low byte first: 1234 is stored as 0xD2 and then 0x04.
    cells[marked] = 1234 & 0xFF;
    cells[marked + 1] = 1234 >> 8;
    // The last two bytes at 0xFF make the last cell 0xFFFF, the no-data mark.
    cells[kFileBytes - 1] = cells[kFileBytes - 2] = 0xFF;
    std::ofstream(grid, std::ios::binary)
        .write(reinterpret_cast<const char*>(cells.data()),
               static_cast<std::streamsize>(cells.size()));
    // The header records these cells' fingerprint, so readGridHeader takes it as the grid's own.
    writeText(folder / "out.hdr", headerText(kJapan, fingerprintOf(cells)));
    ASSERT_TRUE(readGridHeader(grid));

    // Registers GDAL's drivers, the ENVI one among them, before any dataset can be opened.
    GDALAllRegister();
    std::unique_ptr<GDALDataset> dataset(
        GDALDataset::Open(grid.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    ASSERT_TRUE(dataset);
    EXPECT_STREQ(dataset->GetDriver()->GetDescription(), "ENVI");
    EXPECT_EQ(dataset->GetRasterXSize(), kColumns);
    EXPECT_EQ(dataset->GetRasterYSize(), kRows);
    GDALRasterBand* band = dataset->GetRasterBand(1);
    EXPECT_EQ(band->GetRasterDataType(), GDT_UInt16);
    int hasNoData = 0;
    // The header must tell GDAL that 65535 marks no data.
    EXPECT_EQ(band->GetNoDataValue(&hasNoData), 65535.0);
    EXPECT_TRUE(hasNoData);

    double transform[6];
    ASSERT_EQ(dataset->GetGeoTransform(transform), CE_None);
    // transform[0] and transform[3] are the west and north edges, transform[1] is the cell width
    // and transform[5] the negative cell height, so the far edges follow from the 1360 columns and
    // 1760 rows.
    EXPECT_NEAR(transform[0], kJapan.west, 1e-9);
    EXPECT_NEAR(transform[3], kJapan.north, 1e-9);
    EXPECT_NEAR(transform[0] + transform[1] * kColumns, kJapan.east, 1e-9);
    EXPECT_NEAR(transform[3] + transform[5] * kRows, kJapan.south, 1e-9);
    const OGRSpatialReference* system = dataset->GetSpatialRef();
    ASSERT_TRUE(system);
    EXPECT_TRUE(system->IsGeographic());

    std::uint16_t value = 0;
    // Reads one cell at x offset 3 (the column) and y offset 2 (the row), the cell marked above.
    ASSERT_EQ(band->RasterIO(GF_Read, 3, 2, 1, 1, &value, 1, 1, GDT_UInt16, 0, 0), CE_None);
    EXPECT_EQ(value, 1234);
}

}  // namespace
}  // namespace orolune::grid
