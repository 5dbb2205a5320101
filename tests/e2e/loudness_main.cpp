// Says how loud a recording of the program is when its sound begins.
//
//   loudness REC.wav [FROM]
//     prints, for the sound that begins at or after FROM seconds (0 when left
//     out): "first_sound SECONDS", "first_second DB" (the loudest 50 ms
//     window starting within the first second of sound) and "after DB" (the
//     loudest window after that second); "first_sound none" when all is
//     silence.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "tests/e2e/loudness.h"
#include "tests/e2e/wav_file.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s REC.wav [FROM]\n", argv[0]);
        return 2;
    }
    e2e::Audio audio;
    std::string error;
    if (!e2e::readWav(argv[1], audio, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const double from = argc == 3 ? std::atof(argv[2]) : 0.0;
    const std::optional<double> first = e2e::firstSound(audio, from);
    if (!first) {
        std::printf("first_sound none\n");
        return 0;
    }
    std::printf("first_sound %.3f\n", *first);
    std::printf("first_second %.2f\n", e2e::loudestDecibels(audio, *first, *first + 1.0));
    std::printf("after %.2f\n", e2e::loudestDecibels(audio, *first + 1.0, audio.seconds()));
    return 0;
}
