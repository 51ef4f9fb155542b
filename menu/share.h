#pragma once

#include <optional>
#include <string>

#include "engine/behaviour.h"
#include "engine/platform.h"

namespace engine {
class Engine;
}

namespace quartet {

// Shares a headline and a text through the platform's share class, found by
// the class name the build was configured with.
class Share : public engine::Behaviour {
public:
    std::string title;    // headline of the share
    std::string content;  // body text of the share

    void onStart() override;
    void ShareButton();
    // Needs no instance: calls "share" of the class in force with the three
    // texts in this order. Nothing comes back.
    static void CallShare(engine::Engine& engine, const std::string& handline, const std::string& subject,
                          const std::string& text);

private:
    // The share class in force for the whole process; every Share replaces
    // it before its first frame. Empty when no class of that name exists.
    struct Shared {
        std::optional<engine::ShareRegistry::ShareFunction> sharePluginClass;
    };
    static Shared& shared(engine::Engine& engine);
};

}  // namespace quartet
