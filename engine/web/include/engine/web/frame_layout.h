#pragma once

// How a frame is laid out in the buffer of numbers the page draws from. Each
// item is its code followed by its fields, one number each, in the order the
// lists below give; a text item is followed by `runCount` runs. A text is
// (at, length) into the frame's UTF-8 bytes. Colours are red, green, blue
// (and alpha) from 0 to 1; places are pixels with the origin bottom-left.
//
// These lists are the only place the layout is written: the packer writes by
// the offsets they make, and the page's script reads the same offsets from a
// script library made from them at build time (write_frame_layout.cpp).

// A camera's clear: its viewport and colour.
#define QUARTET_FRAME_CLEAR(FIELD) FIELD(x) FIELD(y) FIELD(width) FIELD(height) FIELD(red) FIELD(green) FIELD(blue)

// A shape: `form` 0 is a circle (or ellipse) filling the rect, 1 a rounded rectangle.
#define QUARTET_FRAME_SHAPE(FIELD)                                                                       \
    FIELD(x) FIELD(y) FIELD(width) FIELD(height) FIELD(form)                                             \
    FIELD(fillRed) FIELD(fillGreen) FIELD(fillBlue) FIELD(fillAlpha)                                     \
    FIELD(lineRed) FIELD(lineGreen) FIELD(lineBlue) FIELD(lineAlpha) FIELD(lineWidth) FIELD(cornerRadius) \
    FIELD(glyphAt) FIELD(glyphLength) FIELD(glyphRed) FIELD(glyphGreen) FIELD(glyphBlue) FIELD(glyphAlpha)

// A filled image: `fill` of its width from the left, 0 to 1.
#define QUARTET_FRAME_IMAGE(FIELD) \
    FIELD(x) FIELD(y) FIELD(width) FIELD(height) FIELD(red) FIELD(green) FIELD(blue) FIELD(alpha) FIELD(fill) FIELD(cornerRadius)

// A text block; `align` is the engine's TextAlign as a number.
#define QUARTET_FRAME_TEXT(FIELD)                                                                      \
    FIELD(x) FIELD(y) FIELD(width) FIELD(height) FIELD(fontSize) FIELD(align) FIELD(red) FIELD(green) \
    FIELD(blue) FIELD(alpha) FIELD(runCount)

// One run of a text block, in its own colour.
#define QUARTET_FRAME_RUN(FIELD) FIELD(textAt) FIELD(textLength) FIELD(red) FIELD(green) FIELD(blue) FIELD(alpha)

// The platform's short notice over everything.
#define QUARTET_FRAME_NOTICE(FIELD) FIELD(textAt) FIELD(textLength)

// Every item: its name, its code and its fields.
#define QUARTET_FRAME_ITEMS(ITEM)             \
    ITEM(Clear, 0, QUARTET_FRAME_CLEAR)   \
    ITEM(Shape, 1, QUARTET_FRAME_SHAPE)   \
    ITEM(Image, 2, QUARTET_FRAME_IMAGE)   \
    ITEM(Text, 3, QUARTET_FRAME_TEXT)     \
    ITEM(Notice, 4, QUARTET_FRAME_NOTICE)

namespace engine::web::frame {

#define QUARTET_FRAME_OFFSET(name) name,

// Offsets within an item: `code` (0) holds kCode, then the fields; `size`
// is how many numbers the item takes.
#define QUARTET_FRAME_ITEM(Name, codeValue, FIELDS)                   \
    struct Name {                                                     \
        static constexpr int kCode = codeValue;                       \
        enum Offset : int { code, FIELDS(QUARTET_FRAME_OFFSET) size }; \
    };
QUARTET_FRAME_ITEMS(QUARTET_FRAME_ITEM)
#undef QUARTET_FRAME_ITEM

// Offsets within a run; a run has no code.
struct Run {
    enum Offset : int { QUARTET_FRAME_RUN(QUARTET_FRAME_OFFSET) size };
};

#undef QUARTET_FRAME_OFFSET

}  // namespace engine::web::frame
