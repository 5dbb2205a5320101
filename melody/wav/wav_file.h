// The WAV file written to disk as it is rendered: the blocks go straight into
// a pending file, which appears under its name only when complete, so the
// whole file is never held in memory.
#pragma once

#include <filesystem>

#include "common/outcome.h"
#include "melody/wav/melody_wav.h"
#include "platform/files/pending_file.h"

namespace orolune::melody {

// A sink that writes into an opened pending file; its failures are the
// file's own reasons.
WavSink pendingFileSink(orolune::files::PendingFile& file);

// Renders into a pending file for `target` and puts it in place at the end.
// Refused with the file's reason (the target is then as it was) or the sink's.
orolune::Outcome<void> writeWavFile(const std::filesystem::path& target, WavRendering& rendering);

}  // namespace orolune::melody
