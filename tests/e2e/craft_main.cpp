// Writes the crafted terrain to the given path (the program reads it as out.dat).
#include <cstdio>

#include "tests/e2e/crafted_terrain.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s out.dat\n", argv[0]);
        return 2;
    }
    if (!e2e::CraftedTerrain{}.write(argv[1])) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
