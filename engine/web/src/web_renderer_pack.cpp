#include "engine/web/web_renderer.h"


namespace engine::web {
namespace {

// Item codes the page reads; their layouts are in web_drawing.js.
enum Code { kClear = 0, kShape = 1, kImage = 2, kText = 3, kNotice = 4 };

void color(std::vector<float>& n, Color c) { n.insert(n.end(), {c.r, c.g, c.b, c.a}); }

void rect(std::vector<float>& n, const Rect& r) { n.insert(n.end(), {r.x, r.y, r.width, r.height}); }

// A text as (offset, length) into the byte buffer.
void text(WebRenderer::Packed& out, const std::string& s) {
    out.numbers.push_back(static_cast<float>(out.text.size()));
    out.numbers.push_back(static_cast<float>(s.size()));
    out.text += s;
}

}  // namespace

void WebRenderer::pack(const DrawList& frame, const std::string& notice, Packed& out) {
    out.numbers.clear();
    out.text.clear();
    auto& n = out.numbers;
    for (const DrawItem& item : frame.items) {
        switch (item.kind) {
            case DrawItem::Kind::Clear:
                n.push_back(kClear);
                rect(n, item.rect);
                n.insert(n.end(), {item.color.r, item.color.g, item.color.b});
                break;
            case DrawItem::Kind::Shape:
                if (item.color.a <= 0.0f && (item.outline.a <= 0.0f || item.outlineWidth <= 0.0f) && item.glyph.empty())
                    break;
                n.push_back(kShape);
                rect(n, item.rect);
                n.push_back(item.shape == ShapeKind::Circle ? 0.0f : 1.0f);
                color(n, item.color);
                color(n, item.outline);
                n.push_back(item.outlineWidth);
                n.push_back(item.cornerRadius);
                text(out, item.glyph);
                color(n, item.glyphColor);
                break;
            case DrawItem::Kind::Image:
                n.push_back(kImage);
                rect(n, item.rect);
                color(n, item.color);
                n.push_back(item.fillAmount);
                n.push_back(item.cornerRadius);
                break;
            case DrawItem::Kind::Text:
                if (item.runs.empty()) break;
                n.push_back(kText);
                rect(n, item.rect);
                n.push_back(item.fontSize);
                n.push_back(static_cast<float>(item.align));
                color(n, item.color);
                n.push_back(static_cast<float>(item.runs.size()));
                for (const TextRun& run : item.runs) {
                    text(out, run.text);
                    color(n, run.color.value_or(item.color));
                }
                break;
        }
    }
    if (!notice.empty()) {
        n.push_back(kNotice);
        text(out, notice);
    }
}

}  // namespace engine::web
