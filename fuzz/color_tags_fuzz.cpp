// Label text with colour tags, as any text the game or a player could show.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/color_tags.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto runs = engine::parseColorTags(text);
    // Tags only ever leave the text; what stays keeps its order.
    std::size_t shown = 0, from = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].text.empty()) std::abort();
        if (i > 0 && runs[i].color == runs[i - 1].color) std::abort();  // neighbours would have merged
        for (const char c : runs[i].text) {
            from = text.find(c, from);
            if (from == std::string_view::npos) std::abort();
            ++from;
        }
        shown += runs[i].text.size();
    }
    if (shown > size) std::abort();
    if (text.find('<') == std::string_view::npos && shown != size) std::abort();
    return 0;
}
