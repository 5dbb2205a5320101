// How one attempt to play through an audio server or device ended.
#pragma once

namespace orolune::audio {

enum class PlayOutcome {
    Stopped,      // asked to stop
    Unreachable,  // nothing there: no server at the address, no device
    NoAnswer,     // the server took the connection but did not answer in time
    Lost,         // it played, then the server or device went away
};

}  // namespace orolune::audio
