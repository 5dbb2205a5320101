// The one line on standard error that says why the program is silent. Each
// cause is said once in the life of the process, however often it recurs.
#pragma once

#include <string>

namespace orolune::audio {

enum class SilentCause { NoSoundFont, NoAudioOutput };

void noticeSilenceOnce(SilentCause cause, const std::string& line);

// A SoundFont file passed over, said once per distinct line.
void noticeSkippedSoundFont(const std::string& line);

}  // namespace orolune::audio
