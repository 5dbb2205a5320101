// Peak memory and time of orolune-terrain on a 20000 x 20000 GeoTIFF, the
// kind of raster whose reading used to take memory in proportion to the
// machine (GDAL's default block cache is 5 % of it) rather than the job.
//
// The raster is sparse: a few land blocks in a sea of unwritten ones, so it
// takes little disk yet reads like a full one. Run as:
//   terrain_memory_bench [SIZE] [FOLDER]
// SIZE defaults to 20000 cells square; FOLDER to the system's temporary folder.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gdal_priv.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Layout {
    const char* name;
    std::vector<const char*> options;
};

// A north-up geographic raster of size x size Int16 cells over central Japan,
// with land written in a band of blocks across its middle.
void makeSparseRaster(const std::filesystem::path& path, int size, const Layout& layout) {
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
    std::vector<const char*> options = layout.options;
    options.push_back("SPARSE_OK=TRUE");
    options.push_back("COMPRESS=DEFLATE");
    options.push_back(nullptr);
    GDALDatasetUniquePtr dataset(
        driver->Create(path.c_str(), size, size, 1, GDT_Int16, const_cast<char**>(options.data())));
    if (!dataset) {
        std::fprintf(stderr, "cannot make %s\n", path.c_str());
        std::exit(1);
    }
    double transform[6] = {135.0, 5.0 / size, 0, 38.0, 0, -5.0 / size};
    dataset->SetGeoTransform(transform);
    OGRSpatialReference wgs84;
    wgs84.SetWellKnownGeogCS("WGS84");
    dataset->SetSpatialRef(&wgs84);
    GDALRasterBand* band = dataset->GetRasterBand(1);
    band->SetNoDataValue(-32768);
    // A 512-row band of land across the middle, every tenth row of it set.
    std::vector<std::int16_t> row(static_cast<std::size_t>(size));
    for (int column = 0; column < size; ++column) {
        row[static_cast<std::size_t>(column)] = static_cast<std::int16_t>(100 + column % 3000);
    }
    for (int line = size / 2; line < size / 2 + 512; line += 10) {
        if (band->RasterIO(GF_Write, 0, line, size, 1, row.data(), size, 1, GDT_Int16, 0, 0) !=
            CE_None) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            std::exit(1);
        }
    }
}

// The same kind of raster in a format that GDAL decodes as one piece: a
// GeoTIFF in one compressed strip, a PNG or a JPEG (with a world file).
void makeWholeReadRaster(const std::filesystem::path& path, int size, const char* driverName,
                         GDALDataType type, std::vector<const char*> options) {
    GDALDriver* memory = GetGDALDriverManager()->GetDriverByName("MEM");
    GDALDatasetUniquePtr cells(memory->Create("", size, size, 1, type, nullptr));
    double transform[6] = {135.0, 5.0 / size, 0, 38.0, 0, -5.0 / size};
    cells->SetGeoTransform(transform);
    std::vector<std::uint16_t> row(static_cast<std::size_t>(size));
    for (int line = 0; line < size; ++line) {
        for (int column = 0; column < size; ++column) {
            row[static_cast<std::size_t>(column)] =
                static_cast<std::uint16_t>(1 + (column + line) % 250);
        }
        if (cells->GetRasterBand(1)->RasterIO(GF_Write, 0, line, size, 1, row.data(), size, 1,
                                              GDT_UInt16, 0, 0) != CE_None) {
            std::fprintf(stderr, "cannot fill the raster in memory\n");
            std::exit(1);
        }
    }
    options.push_back(nullptr);
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(driverName);
    GDALDatasetUniquePtr written(driver->CreateCopy(
        path.c_str(), cells.get(), FALSE, const_cast<char**>(options.data()), nullptr, nullptr));
    if (!written) {
        std::fprintf(stderr, "cannot make %s\n", path.c_str());
        std::exit(1);
    }
}

struct Run {
    double seconds = 0;
    long peakKilobytes = 0;
    int status = -1;
};

// Runs the converter to its end; its peak resident memory comes from the
// kernel's accounting of the child.
Run runConverter(const std::filesystem::path& source, const std::filesystem::path& output,
                 const char* cacheSetting) {
    auto start = std::chrono::steady_clock::now();
    pid_t child = ::fork();
    if (child == 0) {
        if (cacheSetting) {
            ::setenv("GDAL_CACHEMAX", cacheSetting, 1);
        } else {
            ::unsetenv("GDAL_CACHEMAX");
        }
        ::execl(OROLUNE_TERRAIN_CONVERTER, OROLUNE_TERRAIN_CONVERTER, "--quiet", source.c_str(),
                output.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    Run run;
    rusage usage{};
    ::wait4(child, &run.status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakKilobytes = usage.ru_maxrss;
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    const int size = argc > 1 ? std::atoi(argv[1]) : 20000;
    const std::filesystem::path folder =
        argc > 2 ? std::filesystem::path(argv[2]) : std::filesystem::temp_directory_path();
    GDALAllRegister();

    const Layout layouts[] = {
        {"tiled 256 x 256", {"TILED=YES", "BLOCKXSIZE=256", "BLOCKYSIZE=256"}},
        {"striped, 16 rows a strip", {"TILED=NO", "BLOCKYSIZE=16"}},
    };
    // The converter's own bound, and GDAL's default share of the machine.
    const std::pair<const char*, const char*> caches[] = {
        {"64 MB block cache (the converter's bound)", nullptr},
        {"GDAL's default block cache (5 % of memory)", "5%"},
    };

    std::printf("orolune-terrain on a %d x %d Int16 GeoTIFF, whole extent to the grid\n", size,
                size);
    for (const Layout& layout : layouts) {
        const std::filesystem::path source =
            folder / ("orolune-memory-bench-" + std::to_string(::getpid()) + ".tif");
        const std::filesystem::path output =
            folder / ("orolune-memory-bench-" + std::to_string(::getpid()) + ".dat");
        makeSparseRaster(source, size, layout);
        std::printf("%s (%.1f MB on disk):\n", layout.name,
                    double(std::filesystem::file_size(source)) / 1e6);
        for (const auto& [label, setting] : caches) {
            Run run = runConverter(source, output, setting);
            std::printf("  %-44s peak %6.0f MB  %6.1f s%s\n", label, run.peakKilobytes / 1024.0,
                        run.seconds,
                        WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0 ? "" : "  (FAILED)");
        }
        std::error_code ignored;
        std::filesystem::remove(source, ignored);
        std::filesystem::remove(output, ignored);
        std::filesystem::remove(std::filesystem::path(output).replace_extension(".hdr"), ignored);
    }

    const int wholeSize = size * 2 / 5;
    struct WholeRead {
        const char* name;
        const char* driver;
        const char* extension;
        GDALDataType type;
        std::vector<const char*> options;
    };
    const WholeRead wholeReads[] = {
        {"GeoTIFF in one deflate strip, UInt16",
         "GTiff",
         ".tif",
         GDT_UInt16,
         {"COMPRESS=DEFLATE", "BLOCKYSIZE=1000000"}},
        {"PNG, UInt16", "PNG", ".png", GDT_UInt16, {"WORLDFILE=YES"}},
        {"JPEG, Byte", "JPEG", ".jpg", GDT_Byte, {"WORLDFILE=YES"}},
    };
    std::printf("formats read whole, %d x %d:\n", wholeSize, wholeSize);
    for (const WholeRead& format : wholeReads) {
        const std::string stem = "orolune-memory-bench-" + std::to_string(::getpid());
        const std::filesystem::path source = folder / (stem + format.extension);
        const std::filesystem::path output = folder / (stem + ".dat");
        makeWholeReadRaster(source, wholeSize, format.driver, format.type, format.options);
        Run run = runConverter(source, output, nullptr);
        std::printf("  %-44s peak %6.0f MB  %6.1f s%s\n", format.name, run.peakKilobytes / 1024.0,
                    run.seconds,
                    WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0 ? "" : "  (FAILED)");
        std::error_code ignored;
        for (const char* extension : {format.extension, ".dat", ".hdr", ".wld", ".pgw", ".jgw",
                                      ".tfw", ".png.aux.xml", ".jpg.aux.xml"}) {
            std::filesystem::remove(folder / (stem + extension), ignored);
        }
    }
    return 0;
}
