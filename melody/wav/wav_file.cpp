/*
 * Streams a WAV rendering into a pending file and commits it only after every block is written.
 */
#include "melody/wav/wav_file.h"

namespace orolune::melody {

WavSink pendingFileSink(orolune::files::PendingFile& file) {
    return [&file](std::span<const std::byte> bytes) { return file.write(bytes); };
}

orolune::Outcome<void> writeWavFile(const std::filesystem::path& target, WavRendering& rendering) {
    orolune::files::PendingFile file(target);
    if (auto opened = file.open(); !opened)
        return opened;
    // A failure returns before commit, leaving the target as it was.
    if (auto written = rendering.writeTo(pendingFileSink(file)); !written)
        return written;
    return file.commit();
}

}  // namespace orolune::melody
