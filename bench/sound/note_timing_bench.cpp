// Hears the engine's real audio output on the audio server's null sink and
// prints how long each note lasts, how late a note on is heard, and where the
// sound drops out.
//
//   orolune_note_timing_bench MONITOR SECONDS
//
// 1. A reference click written on a stream of its own measures the recording
//    path: when the click is heard against when the server said it would play.
// 2. Notes sent by hand with MidiNoteOn, each timestamped: the delay to its
//    onset, less the recording path, is the note-on-to-sound latency.
// 3. StartPlay plays the start-up scale for SECONDS: the gaps between note
//    onsets are the note lengths, the first note included; stretches of exact
//    silence are dropouts.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <pulse/error.h>
#include <pulse/simple.h>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <time.h>
#include <vector>

#include "common/audio.h"
#include "engine/orolib.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRate = orolune::audio::kSampleRate;
constexpr int kChunk = 64;  // frames a read: the timestamp's grain

double secondsSince(Clock::time_point origin, Clock::time_point t) {
    return std::chrono::duration<double>(t - origin).count();
}

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The monitor, mono, with each sample's time of arrival in this process.
class Recorder {
public:
    Recorder(const char* monitor, Clock::time_point origin) : origin_(origin) {
        const pa_sample_spec format{PA_SAMPLE_FLOAT32LE, kRate, 1};
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.fragsize = kChunk * sizeof(float);
        int error = 0;
        stream_ = pa_simple_new(nullptr, "orolune-bench", PA_STREAM_RECORD, monitor, "monitor",
                                &format, nullptr, &attr, &error);
        if (stream_ == nullptr) {
            std::fprintf(stderr, "cannot record %s: %s\n", monitor, pa_strerror(error));
            std::exit(1);
        }
        thread_ = std::thread([this] { run(); });
    }
    ~Recorder() {
        stop_ = true;
        thread_.join();
        pa_simple_free(stream_);
    }
    // Seconds since the origin at which sample 0 arrived, and the samples.
    double startSeconds() const { return start_; }
    std::vector<float> samples() {
        std::lock_guard lock(mutex_);
        return samples_;
    }
    // How late the samples of each half second arrived at the earliest,
    // against the time they stand for: a step up that stays is time the
    // recording lost, which would shorten the notes heard around it.
    std::vector<double> earliestArrivals() {
        std::lock_guard lock(mutex_);
        return earliest_;
    }
    // The processor time the recording thread has taken so far.
    double cpuSeconds() const { return cpuSeconds_.load(); }

private:
    void run() {
        std::vector<float> chunk(kChunk);
        bool first = true;
        while (!stop_) {
            int error = 0;
            if (pa_simple_read(stream_, chunk.data(), chunk.size() * sizeof(float), &error) < 0) {
                return;
            }
            const double now = secondsSince(origin_, Clock::now());
            std::lock_guard lock(mutex_);
            if (first) {
                // The chunk's last sample arrived now: sample 0 a chunk earlier.
                start_ = now - double(kChunk) / kRate;
                first = false;
            }
            samples_.insert(samples_.end(), chunk.begin(), chunk.end());
            const double standsFor = double(samples_.size()) / kRate;
            const auto half = std::size_t(standsFor * 2);
            if (earliest_.size() <= half) {
                earliest_.resize(half + 1, 1e9);
            }
            earliest_[half] = std::min(earliest_[half], now - start_ - standsFor);
            cpuSeconds_ = threadCpuSeconds();
        }
    }
    Clock::time_point origin_;
    pa_simple* stream_ = nullptr;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<float> samples_;
    std::vector<double> earliest_;  // per half second of samples
    double start_ = 0;
    std::atomic<double> cpuSeconds_{0};
};

// Where sounds start: the energy over 5 ms (hop 1 ms) rises to six times
// its least over the 30 ms before, to at least a thousandth of the loudest
// in the span looked at, at least 150 ms after the previous onset. The
// whole band, not a note's own frequency: while one note decays into the
// next, a neighbouring note's frequency beats, and a detector listening to
// one frequency heard an onset there, about 100 ms early, every few
// seconds, where the recording has none. The time given is the window's
// end; its delay is the same for every sound, the click included, so it
// cancels out of every figure.
std::vector<double> attackOnsets(const std::vector<float>& s, double from, double to) {
    constexpr std::size_t window = kRate / 200, hop = kRate / 1000, back = 30;
    const std::size_t first = std::size_t(std::max(0.0, from) * kRate);
    const std::size_t last = std::min(s.size(), std::size_t(std::max(0.0, to) * kRate));
    std::vector<double> energy;
    for (std::size_t i = first; i + window <= last; i += hop) {
        double sum = 0;
        for (std::size_t k = i; k < i + window; ++k) {
            sum += double(s[k]) * s[k];
        }
        energy.push_back(sum / window);
    }
    const double loudest = energy.empty() ? 0 : *std::max_element(energy.begin(), energy.end());
    std::vector<double> found;
    for (std::size_t i = back; i < energy.size(); ++i) {
        const double t = double(first + i * hop + window) / kRate;
        const double before =
            *std::min_element(energy.begin() + long(i - back), energy.begin() + long(i));
        if (energy[i] > 1e-3 * loudest && energy[i] > 6.0 * before &&
            (found.empty() || t - found.back() > 0.15)) {
            found.push_back(t);
        }
    }
    return found;
}

double midiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Power of one frequency over samples [first, first + count) (Goertzel).
double powerOver(const std::vector<float>& s, std::size_t first, std::size_t count, double hz) {
    const double c = 2 * std::cos(2 * M_PI * hz / kRate);
    double p1 = 0, p2 = 0;
    for (std::size_t k = first; k < std::min(s.size(), first + count); ++k) {
        const double v = s[k] + c * p1 - p2;
        p2 = p1;
        p1 = v;
    }
    return p1 * p1 + p2 * p2 - c * p1 * p2;
}

// The note that sounds loudest from 30 to 130 ms after an onset.
int noteAfter(const std::vector<float>& s, const std::vector<int>& notes, double onset) {
    const auto first = std::size_t(std::max(0.0, onset + 0.03) * kRate);
    int loudest = notes.front();
    double most = -1;
    for (int note : notes) {
        const double p = powerOver(s, first, kRate / 10, midiHz(note));
        if (p > most) {
            most = p;
            loudest = note;
        }
    }
    return loudest;
}

struct Dropouts {
    int count = 0;
    double seconds = 0;
};

Dropouts dropouts(const std::vector<float>& s, double from, double to) {
    Dropouts d;
    const std::size_t first = std::size_t(std::max(0.0, from) * kRate);
    const std::size_t last = std::min(s.size(), std::size_t(to * kRate));
    std::size_t run = 0;
    for (std::size_t i = first; i < last; ++i) {
        if (std::fabs(s[i]) < 2.0f / 32768) {
            ++run;
            continue;
        }
        if (run >= std::size_t(kRate / 200)) {
            ++d.count;
            d.seconds += double(run) / kRate;
        }
        run = 0;
    }
    return d;
}

void printStats(const char* what, std::vector<double> v, double scale, const char* unit) {
    if (v.empty()) {
        std::printf("%s: none\n", what);
        return;
    }
    std::sort(v.begin(), v.end());
    std::printf("%s: median %.1f %s, min %.1f, max %.1f (%zu)\n", what, v[v.size() / 2] * scale,
                unit, v.front() * scale, v.back() * scale, v.size());
}

std::string streamLatencyReport() {
    std::string text;
    FILE* pipe = popen("pactl list sink-inputs 2>/dev/null", "r");
    if (pipe == nullptr) {
        return text;
    }
    char line[512];
    bool ours = false;
    std::string latencies;
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        const std::string l = line;
        if (l.rfind("Sink Input", 0) == 0) {
            ours = false;
            latencies.clear();
        }
        if (l.find("Latency:") != std::string::npos) {
            latencies += "  " + l.substr(l.find_first_not_of(" \t"));
        }
        if (l.find("media.name = \"Orolune melody\"") != std::string::npos) {
            ours = true;
        }
        if (ours && !latencies.empty()) {
            text = latencies;
        }
    }
    pclose(pipe);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s MONITOR SECONDS\n", argv[0]);
        return 2;
    }
    const double playSeconds = std::atof(argv[2]);
    const Clock::time_point origin = Clock::now();
    Recorder recorder(argv[1], origin);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    // 1. The reference click: a stream whose server reports its own latency.
    double clickExpected = 0;
    {
        const pa_sample_spec format{PA_SAMPLE_FLOAT32LE, kRate, 1};
        int error = 0;
        pa_simple* click = pa_simple_new(nullptr, "orolune-bench", PA_STREAM_PLAYBACK, nullptr,
                                         "click", &format, nullptr, nullptr, &error);
        std::vector<float> silence(kRate / 5, 0.0f);
        pa_simple_write(click, silence.data(), silence.size() * sizeof(float), &error);
        std::vector<float> pulse(kRate / 10, 0.0f);
        for (int i = 0; i < kRate / 100; ++i) {
            pulse[std::size_t(i)] = 0.8f * std::sin(2 * M_PI * 1000.0 * i / kRate);
        }
        const pa_usec_t ahead = pa_simple_get_latency(click, &error);
        clickExpected = secondsSince(origin, Clock::now()) + double(ahead) / 1e6;
        pa_simple_write(click, pulse.data(), pulse.size() * sizeof(float), &error);
        pa_simple_drain(click, &error);
        pa_simple_free(click);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const double clickEnd = secondsSince(origin, Clock::now()) - recorder.startSeconds();

    // 2. Notes by hand, each timestamped.
    std::vector<double> sent;
    MidiOpen();
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));  // the stream runs
    const unsigned char keys[2] = {72, 79};
    for (int i = 0; i < 40; ++i) {
        const unsigned char key = keys[i % 2];
        sent.push_back(secondsSince(origin, Clock::now()));
        MidiNoteOn(key, 100, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        MidiNoteOff(key, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    MidiClose();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    // 3. The player, from StartPlay.
    SetNotes(0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7);
    const double started = secondsSince(origin, Clock::now());
    StartPlay();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const std::string reported = streamLatencyReport();
    // The engine's processor time while it plays: the process's, less the
    // recording thread's (this thread sleeps).
    const double cpuFrom = processCpuSeconds() - recorder.cpuSeconds();
    const double cpuFromAt = secondsSince(origin, Clock::now());
    std::this_thread::sleep_for(std::chrono::duration<double>(playSeconds - 1.5));
    const double cpuTo = processCpuSeconds() - recorder.cpuSeconds();
    const double stopAt = secondsSince(origin, Clock::now());
    StopPlay();

    const std::vector<float> samples = recorder.samples();
    const double zero = recorder.startSeconds();  // recording time 0, on the origin's clock
    const std::vector<double> click = attackOnsets(samples, 0, clickEnd);
    if (click.empty()) {
        std::printf("the reference click was not heard\n");
        return 1;
    }
    const double recordPath = click.front() + zero - clickExpected;
    std::printf(
        "recording path: the click was heard %.1f ms after the server said it would "
        "play\n",
        recordPath * 1000);

    const double playFrom = started - zero, playTo = stopAt - zero;
    const std::vector<int> kScale = {72, 74, 76, 77, 79, 81, 83, 84};
    const std::vector<double> notes = attackOnsets(samples, playFrom, playTo + 0.1);
    if (notes.size() < 3) {
        float peak = 0;
        for (std::size_t i = std::size_t(std::max(0.0, playFrom) * kRate);
             i < std::min(samples.size(), std::size_t(playTo * kRate)); ++i) {
            peak = std::max(peak, std::fabs(samples[i]));
        }
        std::printf("the player was not heard (%zu onsets, peak %.4f, %.1f s recorded)\n",
                    notes.size(), peak, double(samples.size()) / kRate);
        return 1;
    }
    std::printf("player: first onset %.0f ms after StartPlay (recording path taken off)\n",
                (notes.front() - playFrom - recordPath) * 1000);
    // A gap of two notes or more is an onset the detector missed (a note's
    // attack hidden in the one before), not a note: counted apart.
    std::vector<double> lengths;
    std::vector<int> pairs;  // which two notes each length lies between
    std::vector<double> starts;
    int missed = 0;
    for (std::size_t i = 1; i < notes.size(); ++i) {
        const double gap = notes[i] - notes[i - 1];
        if (gap < 0.3) {
            lengths.push_back(gap);
            starts.push_back(notes[i - 1]);
            pairs.push_back(noteAfter(samples, kScale, notes[i - 1]) * 128 +
                            noteAfter(samples, kScale, notes[i]));
        } else {
            missed += int(std::lround(gap / 0.2)) - 1;
        }
    }
    std::printf("first notes' lengths (ms):");
    for (std::size_t i = 0; i < std::min<std::size_t>(8, lengths.size()); ++i) {
        std::printf(" %.0f", lengths[i] * 1000);
    }
    std::printf("\n");
    printStats("note lengths", lengths, 1000, "ms");
    int outside = 0;
    for (double l : lengths) {
        outside += std::fabs(l - 0.2) > 0.010;
    }
    std::printf("notes outside 200 +- 10 ms: %d of %zu (onsets not found: %d)\n", outside,
                lengths.size(), missed);
    // Each note's attack reaches the detector a few ms sooner or later than
    // another's (up to 7 ms apart on an exact offline render of this scale),
    // the same every time: the median length between the same two notes is
    // taken as 200 ms, and the lengths counted again.
    std::map<int, std::vector<double>> byPair;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        byPair[pairs[i]].push_back(lengths[i]);
    }
    std::map<int, double> bias;
    for (auto& [pair, all] : byPair) {
        std::sort(all.begin(), all.end());
        bias[pair] = all[all.size() / 2] - 0.2;
    }
    std::vector<double> evened;
    int evenedOutside = 0;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        evened.push_back(lengths[i] - bias[pairs[i]]);
        evenedOutside += std::fabs(evened.back() - 0.2) > 0.010;
    }
    std::printf("first lengths outside, each pair's bias taken off (s after StartPlay: ms):");
    for (std::size_t i = 0, shown = 0; i < evened.size() && shown < 12; ++i) {
        if (std::fabs(evened[i] - 0.2) > 0.010) {
            std::printf(" %.1f: %.0f", starts[i] - playFrom, evened[i] * 1000);
            ++shown;
        }
    }
    std::printf("\n");
    printStats("note lengths, each pair's detector bias taken off", evened, 1000, "ms");
    std::printf("notes outside 200 +- 10 ms, each pair's detector bias taken off: %d of %zu\n",
                evenedOutside, evened.size());
    const Dropouts d = dropouts(samples, notes.front(), playTo);
    std::printf("dropouts while playing %.1f s: %d, %.1f ms in all\n", playTo - notes.front(),
                d.count, d.seconds * 1000);

    std::vector<double> latencies;
    const std::vector<double> heard =
        attackOnsets(samples, sent.front() - zero, sent.back() - zero + 0.5);
    for (double s : sent) {
        const double at = s - zero;
        for (double h : heard) {
            if (h - recordPath >= at - 0.005 && h - recordPath < at + 0.2) {
                latencies.push_back(h - recordPath - at);
                break;
            }
        }
    }
    printStats("note on to sound", latencies, 1000, "ms");
    std::printf("stream's reported latency (pactl):\n%s", reported.c_str());
    std::printf("engine's processor time while playing: %.1f%% of one core\n",
                100 * (cpuTo - cpuFrom) / (stopAt - cpuFromAt));

    const std::vector<double> arrivals = recorder.earliestArrivals();
    double lost = 0;
    for (std::size_t h = 1; h + 1 < arrivals.size(); ++h) {
        const double step = std::min(arrivals[h], arrivals[h + 1]) - arrivals[h - 1];
        if (step > 0.005) {
            lost += step;
        }
    }
    std::printf("time the recording lost: %.1f ms\n", lost * 1000);
    return 0;
}
