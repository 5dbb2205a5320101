// The window the window's benchmarks start from: as after start-up, the grid
// open, but without the player; the map drawn once, which warms the file
// cache and the binding.
#pragma once

class Conrtol;

void setUpBenchWindow(Conrtol& window);
