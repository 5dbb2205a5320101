// How much audio is kept ahead of the speaker. A note sent now is rendered at
// the next request and heard about one target length later, so the target
// bounds the delay from note on to sound; the request size bounds how far a
// note's start and end can slip from when they were sent. Too little and a
// busy machine lets the buffer run dry.
#pragma once

namespace orolune::audio {

// PulseAudio: the server keeps the stream filled to the target, asking for at
// least a request's worth at a time. With ADJUST_LATENCY the target is the
// whole delay, the server's own buffering included.
inline constexpr unsigned kPulseTargetMilliseconds = 40;
inline constexpr unsigned kPulseRequestMilliseconds = 5;

// ALSA: the device's whole buffer, filled a period (a quarter of it) at a time.
inline constexpr unsigned kAlsaBufferMilliseconds = 40;

}  // namespace orolune::audio
