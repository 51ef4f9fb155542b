// One frame with every kind of item the page draws, packed as the web
// renderer packs it and printed as JSON beside the values that went in:
// frame_decode_test.mjs decodes it with the page's own script.
#include <cstdio>
#include <string>

#include "engine/web/web_renderer.h"

namespace {

using engine::Color;
using engine::DrawItem;

std::string number(double value) {
    char text[32];
    // Nine significant digits bring any float back exactly; 0.1f prints as 0.100000001.
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

std::string colour(Color c) { return "[" + number(c.r) + "," + number(c.g) + "," + number(c.b) + "," + number(c.a) + "]"; }

std::string rect(const engine::Rect& r) {
    return "[" + number(r.x) + "," + number(r.y) + "," + number(r.width) + "," + number(r.height) + "]";
}

// Texts as their UTF-8 bytes, so the offsets into them need no decoding here.
std::string bytes(const std::string& s) {
    std::string out = "[";
    // Without the cast, bytes above 127 would print as negative numbers where char is signed; the
    // two bytes of é come out as 195,169.
    for (std::size_t i = 0; i < s.size(); ++i) out += (i ? "," : "") + std::to_string(static_cast<unsigned char>(s[i]));
    return out + "]";
}

// Fields not set here keep DrawItem's defaults, so each item below sets only what it adds.
DrawItem item(DrawItem::Kind kind, engine::Rect r, Color c) {
    DrawItem d;
    d.kind = kind;
    d.rect = r;
    d.color = c;
    return d;
}

}  // namespace

int main() {
    engine::DrawList frame;
    frame.screen = {400, 800};
    // This area differs from the 400 by 800 screen, so a decoder that confused the two would give
    // other numbers.
    frame.items.push_back(item(DrawItem::Kind::Clear, {10, 20, 300, 600}, {0.1f, 0.2f, 0.3f, 1.0f}));

    // Within each colour and rect the values all differ, so swapped channels or sides show up as a
    // mismatch.
    DrawItem ball = item(DrawItem::Kind::Shape, {40, 50, 60, 70}, {0.9f, 0.5f, 0.25f, 1.0f});
    ball.shape = engine::ShapeKind::Circle;
    ball.outline = {0.2f, 0.4f, 0.6f, 0.8f};
    ball.outlineWidth = 3.0f;
    ball.glyph = "12";
    ball.glyphColor = {1.0f, 0.75f, 0.0f, 0.5f};
    frame.items.push_back(ball);

    // A shape with no outline or glyph set, beside the ball that has both.
    DrawItem tile = item(DrawItem::Kind::Shape, {100, 200, 80, 40}, {0.3f, 0.6f, 0.9f, 0.7f});
    tile.shape = engine::ShapeKind::RoundedRect;
    tile.cornerRadius = 9.0f;
    frame.items.push_back(tile);

    DrawItem bar = item(DrawItem::Kind::Image, {5, 700, 200, 30}, {0.4f, 0.8f, 0.2f, 0.9f});
    bar.fillAmount = 0.25f;
    bar.cornerRadius = 4.0f;
    frame.items.push_back(bar);

    DrawItem caption = item(DrawItem::Kind::Text, {20, 300, 360, 50}, {0.95f, 0.9f, 0.85f, 1.0f});
    caption.fontSize = 24.0f;
    caption.align = engine::TextAlign::Right;
    // The first run names no colour and the second brings its own. The first is 8 bytes but 7
    // characters long, because é takes two bytes, so the second run's start tells byte offsets
    // from character offsets.
    caption.runs = {{"Best \xc3\xa9 ", std::nullopt}, {"1:05", Color{0.5f, 0.25f, 1.0f, 0.6f}}};
    frame.items.push_back(caption);

    const std::string notice = "Copied to the clipboard";
    engine::web::WebRenderer::Packed packed;
    // The notice is no item of the frame: it is packed beside the items and printed under a key of
    // its own.
    engine::web::WebRenderer::pack(frame, notice, packed);

    std::string out = "{\"screen\":[400,800],\"numbers\":[";
    for (std::size_t i = 0; i < packed.numbers.size(); ++i) out += (i ? "," : "") + number(packed.numbers[i]);
    out += "],\"bytes\":" + bytes(packed.text) + ",\"items\":[";
    bool first = true;
    for (const DrawItem& d : frame.items) {
        out += first ? "{" : ",{";
        first = false;
        // Kind and align go out as their enum numbers, so reordering either enum changes this
        // output.
        out += "\"kind\":" + std::to_string(static_cast<int>(d.kind)) + ",\"rect\":" + rect(d.rect) +
               ",\"color\":" + colour(d.color) + ",\"outline\":" + colour(d.outline) +
               ",\"outlineWidth\":" + number(d.outlineWidth) + ",\"cornerRadius\":" + number(d.cornerRadius) +
               ",\"circle\":" + (d.shape == engine::ShapeKind::Circle ? "true" : "false") +
               ",\"glyph\":" + bytes(d.glyph) + ",\"glyphColor\":" + colour(d.glyphColor) +
               ",\"fillAmount\":" + number(d.fillAmount) + ",\"fontSize\":" + number(d.fontSize) +
               ",\"align\":" + std::to_string(static_cast<int>(d.align)) + ",\"runs\":[";
        // A run without a colour is printed with its item's, so the caption's first run shows
        // 0.95, 0.9, 0.85, 1 and the reader needs no fallback rule.
        for (std::size_t r = 0; r < d.runs.size(); ++r)
            out += std::string(r ? "," : "") + "{\"text\":" + bytes(d.runs[r].text) +
                   ",\"color\":" + colour(d.runs[r].color.value_or(d.color)) + "}";
        out += "]}";
    }
    out += "],\"notice\":" + bytes(notice) + "}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}
