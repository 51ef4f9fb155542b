#include "engine/platform.h"

namespace engine {

const ShareRegistry::ShareFunction* ShareRegistry::find(const std::string& className) const {
    const auto found = classes_.find(className);
    return found == classes_.end() ? nullptr : &found->second;
}

}  // namespace engine
