#pragma once

#include <string>
#include <vector>

#include "engine/areas.h"
#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace engine_test {

// A behaviour that writes every hook it hears into a shared log as
// "<tag>:<hook>", so tests can read the order of calls across objects.
class Probe : public engine::Behaviour {
public:
    Probe(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}

    void onCreate() override { note("create"); }
    void onStart() override { note("start"); }
    void onFrame() override {
        ++frames;
        lastDelta = deltaTime();
        if (logFrames) note("frame");
    }
    void onPointerPress() override { note("press"); }
    void onPointerRelease() override { note("release"); }
    void onPointerEnter() override { note("enter"); }
    void onPointerLeave() override { note("leave"); }
    void onPointerStep() override {
        lastStepDelta = deltaTime();
        note("step");
    }
    void onOverlapStay(engine::GameObject& other) override {
        ++stays;
        note("stay " + other.name());
    }
    void onOverlapEnd(engine::GameObject& other) override {
        ++ends;
        note("end " + other.name());
    }

    bool logFrames = true;
    int frames = 0;
    int stays = 0;
    int ends = 0;
    float lastDelta = -1.0f;
    float lastStepDelta = -1.0f;

private:
    void note(const std::string& what) {
        if (log_) log_->push_back(tag_ + ":" + what);
    }
    std::vector<std::string>* log_;
    std::string tag_;
};

// Counts destructor calls, to see when an object's memory really goes.
class LifeSign : public engine::Component {
public:
    explicit LifeSign(int* deaths) : deaths_(deaths) {}
    LifeSign(const LifeSign& other) : Component(other), deaths_(other.deaths_) {}
    ~LifeSign() override { ++*deaths_; }

private:
    int* deaths_;
};

// A main camera at the origin over the whole 1080 x 1920 screen with one
// world unit per pixel, so world points and pixels differ only by the centre.
inline engine::Camera& addMainCamera(engine::Scene& scene) {
    auto& camera = scene.create("Main Camera").add<engine::Camera>();
    camera.isMain = true;
    camera.orthoHalfHeight = 960.0f;
    return camera;
}

// The log entries that start with `tag:`, in order.
inline std::vector<std::string> entriesOf(const std::vector<std::string>& log, const std::string& tag) {
    std::vector<std::string> found;
    for (const auto& line : log)
        if (line.rfind(tag + ":", 0) == 0) found.push_back(line);
    return found;
}

}  // namespace engine_test
