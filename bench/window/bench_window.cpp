#include "bench/window/bench_window.h"

#include "gridfile/grid_format.h"
#include "window/conrtol.h"
#include "window/dll_control.h"

void setUpBenchWindow(Conrtol& window) {
    window.setUpStartUpState();
    DLLControl::OpenDataFile(orolune::grid::kGridFileName);
    window.DrawMap();
}
