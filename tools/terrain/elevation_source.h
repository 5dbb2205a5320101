#pragma once

#include <filesystem>
#include <gdal_priv.h>
#include <optional>
#include <string>
#include <vector>

#include "tools/terrain/requested_box.h"

namespace orolune::terrain {

// An elevation raster opened through GDAL: any format GDAL reads (GeoTIFF,
// SRTM .hgt, netCDF, ...), named by a plain path or a GDAL subdataset name
// such as NETCDF:"file.nc":elevation. Band 1 holds the altitudes in metres.
class ElevationSource {
public:
    // `variable` picks one variable of a file that holds several (netCDF,
    // HDF). Throws ConversionError when the raster cannot be read or has no
    // position on the earth.
    explicit ElevationSource(const std::string& name,
                             const std::optional<std::string>& variable = std::nullopt);
    ~ElevationSource();

    ElevationSource(const ElevationSource&) = delete;
    ElevationSource& operator=(const ElevationSource&) = delete;

    GDALDataset& dataset() const { return *dataset_; }

    // The raster's coordinate system as WKT. A raster that carries none but
    // whose coordinates can only be degrees (a global netCDF grid, for
    // instance) is taken to be in WGS 84 longitude/latitude.
    const std::string& coordinateSystemWkt() const { return coordinateSystemWkt_; }
    bool coordinateSystemAssumed() const { return coordinateSystemAssumed_; }
    bool isGeographic() const { return geographic_; }

    // The smallest longitude/latitude box that holds the whole raster.
    const GeoBox& geographicExtent() const { return geographicExtent_; }

    // The files the raster is read from, as GDAL lists them (a .bil with its
    // .hdr, for instance).
    const std::vector<std::filesystem::path>& files() const { return files_; }

    // The raster's mean cell size in degrees of longitude and latitude.
    double cellWidthDegrees() const;
    double cellHeightDegrees() const;

private:
    // Opens the raster, or the one variable of it that is asked for or is
    // the only one.
    void openChosenRaster(const std::string& name, const std::optional<std::string>& variable,
                          const std::string& shownName);
    std::optional<std::string> chosenSubdataset(const std::optional<std::string>& variable,
                                                const std::string& shownName) const;

    GDALDatasetUniquePtr dataset_;
    std::vector<std::filesystem::path> files_;
    std::string coordinateSystemWkt_;
    bool coordinateSystemAssumed_ = false;
    bool geographic_ = false;
    GeoBox geographicExtent_;
};

// Registers GDAL's drivers once per process and bounds its block cache.
void registerRasterDrivers();

}  // namespace orolune::terrain
