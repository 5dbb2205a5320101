#include "melody/wav/wav_file.h"

namespace orolune::melody {

WavSink pendingFileSink(orolune::files::PendingFile& file) {
    return [&file](std::span<const std::byte> bytes) -> orolune::Outcome<void> {
        if (auto reason = file.write(bytes))
            return orolune::refuse(*reason);
        return orolune::done();
    };
}

orolune::Outcome<void> writeWavFile(const std::filesystem::path& target, WavRendering& rendering) {
    orolune::files::PendingFile file(target);
    if (auto reason = file.open())
        return orolune::refuse(*reason);
    if (auto written = rendering.writeTo(pendingFileSink(file)); !written)
        return written;
    if (auto reason = file.commit())
        return orolune::refuse(*reason);
    return orolune::done();
}

}  // namespace orolune::melody
