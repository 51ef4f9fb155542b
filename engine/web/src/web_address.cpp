/*
 * Decides whether an address may be opened by checking its scheme, ignoring case.
 */
#include <algorithm>
#include <cctype>

#include "engine/web/web_platform.h"

namespace engine::web {

bool WebPlatform::openable(const std::string& url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return (scheme == "http" || scheme == "https") && url.compare(colon, 3, "://") == 0 && url.size() > colon + 3;
}

}  // namespace engine::web
