#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/math.h"
#include "engine/ui.h"
#include "scenes/palette.h"

// Every text colour of the palette against every ground it is drawn on, by
// the WCAG 2 contrast ratio: 4.5:1 for text, 3:1 for the marks (graphics).
namespace {

namespace palette = quartet::scenes::palette;
using engine::Button;
using engine::Color;

double linear(float channel) {
    const double c = channel;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Color c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }

// A see-through text is seen mixed with its ground.
double contrast(Color text, Color ground) {
    const Color seen = text.a < 1.0f ? palette::over(text, ground) : text;
    const double a = luminance(seen), b = luminance(ground);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::string rgb(Color c) {
    char out[16];
    std::snprintf(out, sizeof out, "#%02X%02X%02X", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
    return out;
}

TEST(palette_contrast, TheFormulaMatchesKnownRatios) {
    // Black on white is 21:1 and a colour on itself 1:1, by definition; the
    // mid grey #777777 on white is the well-known 4.48:1, just short of AA.
    EXPECT_NEAR(contrast(Color::fromRgb(0x000000), Color::fromRgb(0xFFFFFF)), 21.0, 1e-6);
    EXPECT_NEAR(contrast(Color::fromRgb(0x3C8D6E), Color::fromRgb(0x3C8D6E)), 1.0, 1e-6);
    EXPECT_NEAR(contrast(Color::fromRgb(0x777777), Color::fromRgb(0xFFFFFF)), 4.48, 0.01);
    // Half see-through white on black is seen as a mid grey, far below white.
    EXPECT_LT(contrast(Color{1.0f, 1.0f, 1.0f, 0.5f}, Color::fromRgb(0x000000)), 6.0);
}

TEST(palette_contrast, EveryTextStandsOutFromItsGround) {
    constexpr double kText = 4.5;
    for (const auto& pair : palette::kTextPairs) {
        EXPECT_GE(contrast(pair.text, pair.ground), kText)
            << pair.where << ": " << rgb(pair.text) << " on " << rgb(pair.ground);
        if (!pair.onButton) continue;
        // A button's caption is seen on its image hovered and held down too
        // (a switched-off button is out of play and exempt); a caption that
        // is a label of its own keeps its colour over the changing image.
        for (const Button::Look look : {Button::Look::Hovered, Button::Look::Pressed}) {
            const Color image = engine::buttonLookColor(pair.ground, look, false);
            for (const Color text : {engine::buttonLookColor(pair.text, look, true), pair.text})
                EXPECT_GE(contrast(text, image), kText)
                    << pair.where << (look == Button::Look::Hovered ? " hovered: " : " held down: ") << rgb(text)
                    << " on " << rgb(image);
        }
    }
    EXPECT_GE(contrast(palette::kNumberOnBall.text, palette::kNumberOnBall.ground), kText);
}

TEST(palette_contrast, TheColourMarksStandOutFromWhatTheyLieOn) {
    constexpr double kGraphics = 3.0;
    for (const auto& pair : palette::kMarkPairs)
        EXPECT_GE(contrast(pair.text, pair.ground), kGraphics)
            << pair.where << ": " << rgb(pair.text) << " on " << rgb(pair.ground);
}

}  // namespace
