# The route module: the library that reads route files through GDAL, which
# the window loads by name at its first route so that GDAL costs its start-up
# nothing. Its name and its one entry, written here only: the build names
# the library after OROLUNE_ROUTE_MODULE, exports OROLUNE_ROUTE_MODULE_ENTRY
# alone from it, and writes both into common/route_module.h for the loader.
set(OROLUNE_ROUTE_MODULE orolune-routes)
set(OROLUNE_ROUTE_MODULE_ENTRY orolune_read_route)
