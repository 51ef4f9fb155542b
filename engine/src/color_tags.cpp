/*
 * Splits text with color tags into runs that each have one colour or none. A first pass finds the
 * well-formed tags and pairs them with a stack; a second walks the text again with a stack of
 * colours and copies unpaired tags through as plain text. Pairing has to be finished first,
 * because an opening tag is known to count only once its closing tag has been found.
 */
#include "engine/color_tags.h"

#include <cctype>

namespace engine {
namespace {

constexpr std::string_view kOpen = "<color=#";
constexpr std::string_view kClose = "</color>";

struct Tag {
    std::size_t begin;
    std::size_t end;  // one past '>'
    bool opening;
    Color color;
    bool matched = false;
};

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // tolower is undefined for negative values other than EOF, which a plain char above 127 can
    // be.
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

// "<color=#RRGGBB>" or "<color=#RRGGBBAA>" starting at `at`; false if malformed.
bool readOpening(std::string_view text, std::size_t at, Tag& tag) {
    if (text.substr(at, kOpen.size()) != kOpen) return false;
    const std::size_t digitsAt = at + kOpen.size();
    const std::size_t gt = text.find('>', digitsAt);
    if (gt == std::string_view::npos) return false;
    const std::size_t count = gt - digitsAt;
    if (count != 6 && count != 8) return false;
    // Alpha starts at full, so six digits give an opaque colour.
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < count; i += 2) {
        const int hi = hexValue(text[digitsAt + i]), lo = hexValue(text[digitsAt + i + 1]);
        if (hi < 0 || lo < 0) return false;
        // The digits "80" give 8 * 16 + 0 = 128, about 0.502.
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    tag = Tag{at, gt + 1, true, Color{channels[0], channels[1], channels[2], channels[3]}};
    return true;
}

std::vector<Tag> findTags(std::string_view text) {
    std::vector<Tag> tags;
    std::vector<std::size_t> open;  // indices into tags
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        Tag tag{};
        if (readOpening(text, at, tag)) {
            open.push_back(tags.size());
            tags.push_back(tag);
            // The search goes on from at + 1, which is then just past the '>'.
            at = tag.end - 1;
        } else if (text.substr(at, kClose.size()) == kClose) {
            tags.push_back(Tag{at, at + kClose.size(), false, {}});
            // A closing tag takes the latest opening still waiting, so tags nest. With none
            // waiting it stays unmatched, as do openings left over at the end.
            if (!open.empty()) {
                tags[open.back()].matched = true;
                tags.back().matched = true;
                open.pop_back();
            }
            at = tags.back().end - 1;
        }
    }
    return tags;
}

void append(std::vector<TextRun>& runs, std::string_view piece, const std::optional<Color>& color) {
    if (piece.empty()) return;
    // Joining equal neighbours makes "a</color>b" a single run, although it arrives in three
    // pieces.
    if (!runs.empty() && runs.back().color == color) {
        runs.back().text.append(piece);
        return;
    }
    runs.push_back(TextRun{std::string(piece), color});
}

}  // namespace

std::vector<TextRun> parseColorTags(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<Color> colours;
    std::size_t at = 0;
    for (const Tag& tag : findTags(text)) {
        const std::optional<Color> current =
            colours.empty() ? std::nullopt : std::optional<Color>(colours.back());
        append(runs, text.substr(at, tag.begin - at), current);
        if (!tag.matched) {
            append(runs, text.substr(tag.begin, tag.end - tag.begin), current);
        } else if (tag.opening) {
            colours.push_back(tag.color);
        } else {
            // The stack cannot be empty here: a matched closing tag comes after its own opening,
            // which pushed a colour.
            colours.pop_back();
        }
        at = tag.end;
    }
    append(runs, text.substr(at), colours.empty() ? std::nullopt : std::optional<Color>(colours.back()));
    return runs;
}

}  // namespace engine
