#include "tools/terrain/grid_resampler.h"

#include <cstdio>
#include <gdal_priv.h>
#include <gdal_utils.h>
#include <memory>
#include <string>

#include "common/text.h"
#include "gridfile/grid_format.h"
#include "platform/gdal/quiet_gdal_errors.h"
#include "tools/terrain/conversion_error.h"
#include "tools/terrain/elevation_source.h"

namespace orolune::terrain {
namespace {

// Every digit of an edge, so that GDAL places the grid exactly on the box.
std::string number(double value) { return text::significant(value, 17); }

int reportProgress(double done, const char*, void* callback) {
    const auto& progress = *static_cast<const ProgressCallback*>(callback);
    if (progress) {
        progress(done);
    }
    return TRUE;
}

// GDAL's argument list type: a NULL-terminated array of C strings it owns.
class ArgumentList {
public:
    ArgumentList() = default;
    ArgumentList(const ArgumentList&) = delete;
    ArgumentList& operator=(const ArgumentList&) = delete;
    ArgumentList& add(const std::string& argument) {
        list_ = CSLAddString(list_, argument.c_str());
        return *this;
    }
    char** get() const { return list_; }
    ~ArgumentList() { CSLDestroy(list_); }

private:
    char** list_ = nullptr;
};

}  // namespace

const char* resamplingName(Resampling method) {
    return method == Resampling::Bilinear ? "bilinear" : "average";
}

Resampling chooseResampling(const ElevationSource& source, const GeoBox& box) {
    const double sourceCellsAcross = (box.width() / grid::kColumns) / source.cellWidthDegrees();
    const double sourceCellsDown = (box.height() / grid::kRows) / source.cellHeightDegrees();
    return sourceCellsAcross * sourceCellsDown > 1.0 ? Resampling::Average : Resampling::Bilinear;
}

// GDAL's warper reads a box across a geographic raster's east-west edge from
// both ends of the raster (179..181 from a -180..180 raster), so no box needs
// cutting there.
std::vector<float> resampleToGrid(const ElevationSource& source, const GeoBox& box,
                                  Resampling method, const ProgressCallback& progress) {
    ArgumentList arguments;
    arguments.add("-of").add("MEM").add("-ot").add("Float32");
    arguments.add("-t_srs").add("EPSG:4326");
    arguments.add("-te")
        .add(number(box.west))
        .add(number(box.south))
        .add(number(box.east))
        .add(number(box.north));
    arguments.add("-ts").add(std::to_string(grid::kColumns)).add(std::to_string(grid::kRows));
    arguments.add("-r").add(resamplingName(method));
    arguments.add("-dstnodata").add("nan");
    // Sixty-four megabytes of source per chunk keeps memory modest on any raster.
    arguments.add("-wm").add("64");
    if (source.coordinateSystemAssumed()) {
        arguments.add("-s_srs").add(source.coordinateSystemWkt());
    }

    gdal::QuietGdalErrors quiet;
    std::unique_ptr<GDALWarpAppOptions, decltype(&GDALWarpAppOptionsFree)> options(
        GDALWarpAppOptionsNew(arguments.get(), nullptr), &GDALWarpAppOptionsFree);
    if (!options) {
        throw ConversionError("cannot set up resampling" + gdal::QuietGdalErrors::lastMessage());
    }
    GDALWarpAppOptionsSetProgress(options.get(), reportProgress,
                                  const_cast<ProgressCallback*>(&progress));

    GDALDatasetH sourceHandle = GDALDataset::ToHandle(&source.dataset());
    int usageError = FALSE;
    GDALDatasetUniquePtr warped(GDALDataset::FromHandle(
        GDALWarp("", nullptr, 1, &sourceHandle, options.get(), &usageError)));
    if (!warped) {
        throw ConversionError("cannot resample the raster" + gdal::QuietGdalErrors::lastMessage());
    }

    std::vector<float> metres(grid::kCells);
    CPLErr readResult = warped->GetRasterBand(1)->RasterIO(
        GF_Read, 0, 0, grid::kColumns, grid::kRows, metres.data(), grid::kColumns, grid::kRows,
        GDT_Float32, 0, 0, nullptr);
    // The resampled copy is as large as the grid: it goes before the grid is handed on.
    warped.reset();
    if (readResult != CE_None) {
        throw ConversionError("cannot read the resampled grid back");
    }
    return metres;
}

}  // namespace orolune::terrain
