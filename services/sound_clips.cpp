#include "services/sound_clips.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace quartet::sounds {
namespace {

constexpr double kTwoPi = 6.283185307179586;
// Loudest sample of any clip: leaves headroom when several sources sound at once.
constexpr double kPeak = 0.7;
// Every clip is made this loud (see loudnessDb), so no cue stands out from
// another however short or bright it is; the quietest-shaped clip, the
// roulette's tick, reaches it just within the peak.
constexpr double kLoudnessDb = -15.5;
constexpr double kLoudnessWindow = 0.03;  // seconds
// Raised-cosine fades at both ends, long enough to hide any step.
constexpr double kFadeSeconds = 0.004;

enum class Wave { Sine, Triangle };

// One voice: a tone gliding from `startHz` to `endHz` over the clip, with an
// exponential decay of time constant `decay` seconds.
struct Voice {
    Wave wave = Wave::Sine;
    double startHz = 440.0;
    double endHz = 440.0;
    double gain = 1.0;
    double decay = 0.05;
    double delay = 0.0;  // seconds of silence before the voice starts
};

double waveAt(Wave wave, double phase) {
    if (wave == Wave::Sine) return std::sin(phase);
    // Triangle from the phase: gentler than a square, richer than a sine.
    const double cycle = phase / kTwoPi - std::floor(phase / kTwoPi);
    return 1.0 - 4.0 * std::abs(cycle - 0.5);
}

double fade(double t, double length) {
    if (t >= length) return 1.0;
    return 0.5 - 0.5 * std::cos(kTwoPi * 0.5 * t / length);
}

// Root mean square over the loudest stretch of kLoudnessWindow: how loud a
// short cue is heard, its attack and body, whatever its tail.
template <typename Sample>
double windowedRms(const std::vector<Sample>& samples) {
    const std::size_t window = static_cast<std::size_t>(kLoudnessWindow * kSampleRate);
    if (samples.empty()) return 0.0;
    const std::size_t span = std::min(window, samples.size());
    double sum = 0.0, best = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
        if (i >= span) sum -= static_cast<double>(samples[i - span]) * samples[i - span];
        best = std::max(best, sum);
    }
    return std::sqrt(std::max(best, 0.0) / static_cast<double>(span));
}

std::shared_ptr<const engine::AudioClip> synthesise(std::string name, double seconds, const std::vector<Voice>& voices) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = kSampleRate;
    const int count = static_cast<int>(seconds * kSampleRate);
    std::vector<double> mix(static_cast<std::size_t>(count), 0.0);
    for (const Voice& voice : voices) {
        double phase = 0.0;
        for (int i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kSampleRate - voice.delay;
            if (t < 0.0) continue;
            const double progress = t / seconds;
            const double hz = voice.startHz + (voice.endHz - voice.startHz) * progress;
            // Each voice gets its own soft attack, so a delayed note does not click in.
            const double envelope = voice.gain * std::exp(-t / voice.decay) * fade(t, kFadeSeconds);
            mix[static_cast<std::size_t>(i)] += envelope * waveAt(voice.wave, phase);
            phase += kTwoPi * hz / kSampleRate;
        }
    }
    double loudest = 0.0;
    for (double s : mix) loudest = std::max(loudest, std::abs(s));
    const double level = windowedRms(mix);
    const double wanted = std::pow(10.0, kLoudnessDb / 20.0);
    const double scale = loudest > 0.0 && level > 0.0 ? std::min(kPeak / loudest, wanted / level) : 0.0;
    clip->samples.resize(mix.size());
    const double end = static_cast<double>(count - 1) / kSampleRate;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Fade in and out of silence: the first and the last sample are zero.
        const double edges = fade(t, kFadeSeconds) * fade(end - t, kFadeSeconds);
        clip->samples[static_cast<std::size_t>(i)] = static_cast<float>(mix[static_cast<std::size_t>(i)] * scale * edges);
    }
    return clip;
}

}  // namespace

float loudnessDb(const engine::AudioClip& clip) {
    const double level = windowedRms(clip.samples);
    return level > 0.0 ? static_cast<float>(20.0 * std::log10(level)) : -200.0f;
}

std::shared_ptr<const engine::AudioClip> click() {
    static const auto clip = synthesise("click", 0.06,
                                        {{Wave::Sine, 1760.0, 1700.0, 1.0, 0.012},
                                         {Wave::Sine, 880.0, 880.0, 0.5, 0.02}});
    return clip;
}

std::shared_ptr<const engine::AudioClip> pauseClick() {
    static const auto clip = synthesise("pause_click", 0.12,
                                        {{Wave::Triangle, 784.0, 784.0, 0.8, 0.025},
                                         {Wave::Triangle, 523.25, 523.25, 1.0, 0.035, 0.045}});
    return clip;
}

std::shared_ptr<const engine::AudioClip> countdownBeep() {
    static const auto clip = synthesise("countdown_beep", 0.2,
                                        {{Wave::Sine, 988.0, 988.0, 1.0, 0.08},
                                         {Wave::Sine, 1976.0, 1976.0, 0.2, 0.04}});
    return clip;
}

std::shared_ptr<const engine::AudioClip> cellCue() {
    static const auto clip = synthesise("cell_cue", 0.09,
                                        {{Wave::Triangle, 520.0, 780.0, 1.0, 0.03},
                                         {Wave::Sine, 1040.0, 1560.0, 0.25, 0.02}});
    return clip;
}

std::shared_ptr<const engine::AudioClip> rouletteTick() {
    static const auto clip = synthesise("roulette_tick", 0.05,
                                        {{Wave::Sine, 2400.0, 2200.0, 1.0, 0.006},
                                         {Wave::Triangle, 1200.0, 1150.0, 0.6, 0.01}});
    return clip;
}

std::shared_ptr<const engine::AudioClip> groupChime() {
    // Three soft sines rising a major triad, each ringing a little longer.
    static const auto clip = synthesise("group_chime", 0.42,
                                        {{Wave::Sine, 1046.5, 1046.5, 0.8, 0.09},
                                         {Wave::Sine, 1318.5, 1318.5, 0.7, 0.1, 0.06},
                                         {Wave::Sine, 1568.0, 1568.0, 0.6, 0.13, 0.12},
                                         {Wave::Sine, 2093.0, 2093.0, 0.1, 0.06, 0.12}});
    return clip;
}

void makeAll() {
    for (auto* make : {click, pauseClick, countdownBeep, cellCue, rouletteTick, groupChime}) make();
}

}  // namespace quartet::sounds
