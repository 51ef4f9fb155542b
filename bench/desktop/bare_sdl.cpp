// The desktop benchmark's yardstick: as little as an SDL2 program can be
// and still draw a board like ours. Sixteen balls and twenty labels, each
// painted once into a texture, copied every frame in the same window, with
// the same renderer settings as the game. A ball can be dragged.
//
//   quartet_bare_sdl [--window WxH] [--frames N] [--on-change]
//
// --on-change presents only when a ball moved and otherwise blocks in the
// event queue until the next event, the least an idle program can do.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kFramesPerSecond = 60;
// Ball centres as shares of the window, where the game's first cells are.
constexpr float kColumns[4] = {0.130f, 0.315f, 0.685f, 0.870f};
constexpr float kRows[4] = {0.359f, 0.464f, 0.672f, 0.776f};
constexpr float kRadiusShare = 0.0685f;  // of the width

struct Ball {
    SDL_Texture* texture;
    float x, y;  // centre, pixels
};

SDL_Texture* circle(SDL_Renderer* renderer, int size, SDL_Color color) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            const float a = std::clamp(r - d, 0.0f, 1.0f);
            auto* p = static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
            p[0] = color.r, p[1] = color.g, p[2] = color.b, p[3] = static_cast<Uint8>(a * 255.0f);
        }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 540, height = 960, frames = 0;
    bool onChange = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--window") && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &width, &height);
        else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--on-change")) onChange = true;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    TTF_Font* font = TTF_OpenFont(kFont, std::max(8, height / 40));
    if (!renderer || !font) return 1;

    const SDL_Color colours[4] = {{240, 150, 90, 255}, {240, 205, 90, 255}, {125, 175, 235, 255}, {240, 230, 200, 255}};
    const int size = static_cast<int>(2.0f * kRadiusShare * width);
    std::vector<Ball> balls;
    for (int i = 0; i < 16; ++i)
        balls.push_back({circle(renderer, size, colours[i % 4]), kColumns[i % 4] * width, kRows[i / 4] * height});
    std::vector<std::pair<SDL_Texture*, SDL_Rect>> labels;
    for (int i = 0; i < 20; ++i) {
        const std::string text = "Label " + std::to_string(i + 1);
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{230, 230, 240, 255});
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
        labels.push_back({texture, {(i % 2) * width / 2 + 10, (i / 2) * height / 40 + 10, surface->w, surface->h}});
        SDL_FreeSurface(surface);
    }

    Ball* held = nullptr;
    bool changed = true;
    const Uint64 frameTicks = SDL_GetPerformanceFrequency() / kFramesPerSecond;
    for (int count = 1; frames == 0 || count <= frames; ++count) {
        const Uint64 start = SDL_GetPerformanceCounter();
        SDL_Event event;
        bool open = true;
        // Nothing to draw: sleep until something happens (a quit included).
        const bool waited = onChange && !changed && SDL_WaitEvent(&event);
        for (bool have = waited || SDL_PollEvent(&event); have; have = SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) open = false;
            if (event.type == SDL_MOUSEBUTTONDOWN)
                for (Ball& ball : balls)
                    if (std::hypot(event.button.x - ball.x, event.button.y - ball.y) < size * 0.5f) held = &ball;
            if (event.type == SDL_MOUSEBUTTONUP) held = nullptr;
            if (event.type == SDL_MOUSEMOTION && held) {
                held->x = static_cast<float>(event.motion.x);
                held->y = static_cast<float>(event.motion.y);
                changed = true;
            }
        }
        if (!open) break;
        if (changed || !onChange) {
            SDL_SetRenderDrawColor(renderer, 24, 28, 40, 255);
            SDL_RenderClear(renderer);
            for (const auto& [texture, rect] : labels) SDL_RenderCopy(renderer, texture, nullptr, &rect);
            for (const Ball& ball : balls) {
                const SDL_Rect rect{static_cast<int>(ball.x) - size / 2, static_cast<int>(ball.y) - size / 2, size, size};
                SDL_RenderCopy(renderer, ball.texture, nullptr, &rect);
            }
            SDL_RenderPresent(renderer);
            changed = false;
        }
        const Uint64 spent = SDL_GetPerformanceCounter() - start;
        if (spent < frameTicks) SDL_Delay(static_cast<Uint32>((frameTicks - spent) * 1000 / SDL_GetPerformanceFrequency()));
    }
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
