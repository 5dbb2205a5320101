// Renders MIDI notes to a WAV file: render out.wav program note...
#include <cstdio>
#include <cstdlib>

#include "tests/e2e/melody_render.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s out.wav program note...\n", argv[0]);
        return 2;
    }
    e2e::RenderRequest request;
    request.program = std::atoi(argv[2]);
    for (int i = 3; i < argc; ++i)
        request.notes.push_back(std::atoi(argv[i]));
    const e2e::Audio audio = e2e::renderMelody(request);
    if (audio.samples.empty() || !e2e::writeWav(argv[1], audio))
        return 1;
    return 0;
}
