#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/draw_list.h"
#include "engine/platform.h"

namespace engine::headless {

// Remembers every sound request instead of making sound.
class RecordingAudioDevice : public AudioDevice {
public:
    struct Play {
        int source;
        std::string clip;
        float volume;
        float globalVolume;  // in force when the clip started
    };

    void play(int sourceId, const AudioClip& clip, float volume) override {
        plays.push_back({sourceId, clip.name, volume, globalVolume});
    }
    void stop(int sourceId) override { stops.push_back(sourceId); }
    void setGlobalVolume(float volume) override { globalVolume = volume; }

    int count(const std::string& clip) const;

    std::vector<Play> plays;
    std::vector<int> stops;
    float globalVolume = 1.0f;
};

// Operating-system services that only record what was asked of them.
class RecordingPlatform : public Platform {
public:
    void openUrl(const std::string& url) override { urls.push_back(url); }
    void quit() override { ++quits; }
    Reachability reachability() override { return reach; }
    bool prefersReducedMotion() const override { return reducedMotion; }
    void logError(const std::string& message) override { errors.push_back(message); }
    ShareRegistry& shares() override { return registry; }
    LocalDate localDate() const override { return today; }

    // Registers a share class under `className` whose calls land in `shared`.
    void recordShareClass(const std::string& className);

    std::vector<std::string> urls;
    int quits = 0;
    Reachability reach = Reachability::ViaLocalAreaNetwork;
    bool reducedMotion = false;
    std::vector<std::string> errors;
    ShareRegistry registry;
    std::vector<std::vector<std::string>> shared;
    // A fixed day, so a test's daily board never depends on when it runs.
    LocalDate today{2026, 12, 25};
};

// An advertising service driven by the test: readiness per placement is set
// by hand and a rewarded outcome is delivered with finish().
class ScriptedAdService : public AdService {
public:
    bool isSupported() override { return supported; }
    void initialize(const std::string& gameId, bool testMode) override { initializations.push_back({gameId, testMode}); }
    bool isReady(const std::string& placement) override;
    void show(const std::string& placement) override { shown.push_back(placement); }
    void show(const std::string& placement, ResultHandler onResult) override;

    // Hands the outcome of the last rewarded show to its handler; false if none waits.
    bool finish(ShowResult result);

    bool supported = true;
    std::map<std::string, bool> ready;  // placement -> ready ("" is the default one)
    std::vector<std::pair<std::string, bool>> initializations;
    std::vector<std::string> shown;
    ResultHandler pending;
};

// Keeps the last frame's draw list.
class RecordingRenderer : public Renderer {
public:
    void render(const DrawList& frame) override {
        last = frame;
        ++frames;
    }
    // Items of the last frame drawn for an object of that name.
    std::vector<DrawItem> itemsOf(const std::string& objectName) const;

    DrawList last;
    int frames = 0;
};

}  // namespace engine::headless
