#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/web/web_platform.h"

namespace {

// Only plain web addresses open: anything else given to window.open (a
// javascript: or data: address) would run in or over the game's page.
TEST(WebAddress, OnlyHttpAndHttpsAddressesOpen) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"https://example.org/quartet/rate", true},
        {"http://example.org/", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"javascript:alert(1)", false},
        {"JavaScript://example.org/%0Aalert(1)", false},
        {"data:text/html,<script>1</script>", false},
        {"file:///etc/passwd", false},
        {"https:example.org", false},
        {"https://", false},
        {"//example.org/", false},
        {"example.org", false},
        {"", false},
    };
    for (const auto& [url, opens] : cases) EXPECT_EQ(engine::web::WebPlatform::openable(url), opens) << url;
}

}  // namespace
