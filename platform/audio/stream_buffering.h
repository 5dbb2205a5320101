// How much audio is kept ahead of the speaker. A note sent now is rendered at
// the next request and heard about one target length later, so the target
// bounds the delay from note on to sound; the request size bounds how far a
// note sent without its time can slip. Too little and a busy machine lets the
// buffer run dry.
#pragma once

namespace orolune::audio {

// PulseAudio: the server keeps the stream filled to the target, asking for at
// least a request's worth at a time. With ADJUST_LATENCY the target is the
// whole delay, the server's own buffering included. The server's requests
// and our blocks pass through its main thread, which has no real-time
// priority: on a busy machine it is what runs late. Measured on a null sink
// of a private server, two cores loaded about tenfold, the rendering thread
// real-time, in a minute: 40/5 ms gave a note-on-to-sound delay of about
// 39 ms and 38 dropouts; 100/10 ms 69 ms and 17 to 29 (1 when the server's
// main thread too ran with real-time priority); 200/20 ms 123 ms and 2 or 3.
// Under two compile jobs, a minute a run, with and without real-time rights:
// 200/20 ms dropped out in 3 runs of 6, as the server's requests came up to
// 290 ms apart (there even a real-time thread woke up to 143 ms late);
// 300/20 ms in none of 4, a note on heard after about 170 ms.
// The player's notes keep their tempo whatever the delay: it shows only in
// a note played by hand, and in how soon the first note is heard.
inline constexpr unsigned kPulseTargetMilliseconds = 300;
inline constexpr unsigned kPulseRequestMilliseconds = 20;

// How late after its time a note sent with one may come and still land on its
// own frame (less the block the output asks for, 20 ms): the margin for a
// player's thread that a busy machine wakes late. Notes sent with a time
// sound this much later than the notes sent to sound at once.
inline constexpr unsigned kTimedMessageDelayMilliseconds = 40;

// ALSA: the device's whole buffer, filled a period (a quarter of it) at a time.
inline constexpr unsigned kAlsaBufferMilliseconds = 40;

}  // namespace orolune::audio
