// How much audio is kept ahead of the speaker. A note sent now is rendered at
// the next request and heard about one target length later, so the target
// bounds the delay from note on to sound; the request size bounds how far a
// note's start and end can slip from when they were sent. Too little and a
// busy machine lets the buffer run dry.
#pragma once

namespace orolune::audio {

// PulseAudio: the server keeps the stream filled to the target, asking for at
// least a request's worth at a time. With ADJUST_LATENCY the target is the
// whole delay, the server's own buffering included. Measured on a null sink
// with two compile jobs on two cores: 40/5 ms gave a note-on-to-sound delay
// of about 53 ms, and no dropouts once the rendering thread runs with
// real-time priority (2 dropouts in 20 s without it); 60/10 ms gave 65 ms and
// still dropped out without it; 30 ms without ADJUST_LATENCY 47 ms, 3 dropouts.
inline constexpr unsigned kPulseTargetMilliseconds = 40;
inline constexpr unsigned kPulseRequestMilliseconds = 5;

// How late after its time a note sent with one may come and still land on its
// own frame (less the block the output asks for, 5 ms): the margin for a
// player's thread that a busy machine wakes late. Notes sent with a time
// sound this much later than the notes sent to sound at once.
inline constexpr unsigned kTimedMessageDelayMilliseconds = 25;

// ALSA: the device's whole buffer, filled a period (a quarter of it) at a time.
inline constexpr unsigned kAlsaBufferMilliseconds = 40;

}  // namespace orolune::audio
