/*
 * Flattens a draw list into one array of numbers and one string of bytes, in drawing order. Each
 * item starts with its code, followed by its fields at the offsets the frame layout gives, while
 * text is stored as a position and length in the shared bytes. Equal input must give equal
 * buffers, because the renderer compares them to decide whether to draw.
 */
#include "engine/web/frame_layout.h"
#include "engine/web/web_renderer.h"

namespace engine::web {
namespace {

using namespace frame;

// One item or run being written: room for `size` numbers at the end of the
// frame, each field set by its offset, so the order lives in one place.
class Slot {
public:
    // New numbers start at zero, so a field left unset has the same value in every frame and not a
    // leftover from the previous one.
    Slot(WebRenderer::Packed& out, int size) : out_(out), at_(out.numbers.size()) {
        out.numbers.resize(at_ + static_cast<std::size_t>(size), 0.0f);
    }
    // The code sits at offset 0, where a reader can tell which item follows. Runs use the other
    // constructor, as they carry no code.
    Slot(WebRenderer::Packed& out, int code, int size) : Slot(out, size) { set(0, static_cast<float>(code)); }

    void set(int offset, float value) { out_.numbers[at_ + static_cast<std::size_t>(offset)] = value; }
    void rect(int x, int y, int width, int height, const Rect& r) {
        set(x, r.x);
        set(y, r.y);
        set(width, r.width);
        set(height, r.height);
    }
    void rgb(int red, int green, int blue, Color c) {
        set(red, c.r);
        set(green, c.g);
        set(blue, c.b);
    }
    void rgba(int red, int green, int blue, int alpha, Color c) {
        rgb(red, green, blue, c);
        set(alpha, c.a);
    }
    // A text as (offset, length) into the frame's bytes.
    void text(int at, int length, const std::string& s) {
        set(at, static_cast<float>(out_.text.size()));
        set(length, static_cast<float>(s.size()));
        // Appended only after the offset was taken from the old size: with 5 bytes already stored,
        // "abc" is recorded as (5, 3).
        out_.text += s;
    }

private:
    WebRenderer::Packed& out_;
    // An index and not a pointer, because later slots resize the array and may move it.
    std::size_t at_;
};

}  // namespace

// Clearing first lets the caller pass in a used buffer; nothing of its old content survives.
void WebRenderer::pack(const DrawList& frame, const std::string& notice, Packed& out) {
    out.numbers.clear();
    out.text.clear();
    for (const DrawItem& item : frame.items) {
        switch (item.kind) {
            case DrawItem::Kind::Clear: {
                Slot s(out, Clear::kCode, Clear::size);
                s.rect(Clear::x, Clear::y, Clear::width, Clear::height, item.rect);
                s.rgb(Clear::red, Clear::green, Clear::blue, item.color);
                break;
            }
            case DrawItem::Kind::Shape: {
                // A shape with no visible fill, no visible outline and no glyph is left out
                // entirely. An outline of alpha 1 but width 0 counts as invisible.
                if (item.color.a <= 0.0f && (item.outline.a <= 0.0f || item.outlineWidth <= 0.0f) && item.glyph.empty())
                    break;
                Slot s(out, Shape::kCode, Shape::size);
                s.rect(Shape::x, Shape::y, Shape::width, Shape::height, item.rect);
                s.set(Shape::form, item.shape == ShapeKind::Circle ? 0.0f : 1.0f);
                s.rgba(Shape::fillRed, Shape::fillGreen, Shape::fillBlue, Shape::fillAlpha, item.color);
                s.rgba(Shape::lineRed, Shape::lineGreen, Shape::lineBlue, Shape::lineAlpha, item.outline);
                s.set(Shape::lineWidth, item.outlineWidth);
                s.set(Shape::cornerRadius, item.cornerRadius);
                s.text(Shape::glyphAt, Shape::glyphLength, item.glyph);
                s.rgba(Shape::glyphRed, Shape::glyphGreen, Shape::glyphBlue, Shape::glyphAlpha, item.glyphColor);
                break;
            }
            case DrawItem::Kind::Image: {
                Slot s(out, Image::kCode, Image::size);
                s.rect(Image::x, Image::y, Image::width, Image::height, item.rect);
                s.rgba(Image::red, Image::green, Image::blue, Image::alpha, item.color);
                s.set(Image::fill, item.fillAmount);
                s.set(Image::cornerRadius, item.cornerRadius);
                break;
            }
            case DrawItem::Kind::Text: {
                if (item.runs.empty()) break;
                Slot s(out, Text::kCode, Text::size);
                s.rect(Text::x, Text::y, Text::width, Text::height, item.rect);
                s.set(Text::fontSize, item.fontSize);
                s.set(Text::align, static_cast<float>(item.align));
                s.rgba(Text::red, Text::green, Text::blue, Text::alpha, item.color);
                // The runs follow directly after this item, so the count is what tells a reader
                // where the next item begins.
                s.set(Text::runCount, static_cast<float>(item.runs.size()));
                for (const TextRun& run : item.runs) {
                    Slot r(out, Run::size);
                    r.text(Run::textAt, Run::textLength, run.text);
                    // A run without a colour of its own takes the item's colour.
                    r.rgba(Run::red, Run::green, Run::blue, Run::alpha, run.color.value_or(item.color));
                }
                break;
            }
        }
    }
    // The notice goes last, after every item of the frame. When it appears or ends the packed
    // numbers change, which makes the renderer draw even if the game's own items stayed the same.
    if (!notice.empty()) {
        Slot s(out, Notice::kCode, Notice::size);
        s.text(Notice::textAt, Notice::textLength, notice);
    }
}

}  // namespace engine::web
