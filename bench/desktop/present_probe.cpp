// Loaded before SDL into a program under the desktop benchmark: notes when
// the window was made, when each frame was presented, the CPU time spent up
// to the first present and the peak resident memory, and writes them to $QUARTET_PROBE_OUT as the program exits. Times
// are in milliseconds since $QUARTET_PROBE_T0 (nanoseconds, CLOCK_REALTIME),
// the moment the benchmark launched the program. SDL's own declarations give
// these definitions C linkage, so they stand in for SDL's.
#include <SDL.h>
#include <dlfcn.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

constexpr long kMostStamps = 1 << 16;

long long stamps[kMostStamps];
long presents = 0;
long long windowMade = 0;
long long firstPresentCpu = -1;  // CPU time of the process, all threads, at the first present
int presenting = 0; /* a present inside a present counts once */

long long now() {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

void* real(const char* name) { return dlsym(RTLD_NEXT, name); }

long long cpuNow() {
    struct timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

void presented() {
    if (presents == 0) firstPresentCpu = cpuNow();
    if (presents < kMostStamps) stamps[presents] = now();
    ++presents;
}

}  // namespace

SDL_Window *SDL_CreateWindow(const char *title, int x, int y, int w, int h, Uint32 flags) {
    static SDL_Window *(*create)(const char *, int, int, int, int, Uint32);
    if (!create) create = reinterpret_cast<SDL_Window* (*)(const char*, int, int, int, int, Uint32)>(real("SDL_CreateWindow"));
    SDL_Window *window = create(title, x, y, w, h, flags);
    if (!windowMade) windowMade = now();
    return window;
}

void SDL_RenderPresent(SDL_Renderer *renderer) {
    static void (*present)(SDL_Renderer *);
    if (!present) present = reinterpret_cast<void (*)(SDL_Renderer*)>(real("SDL_RenderPresent"));
    const int outer = !presenting++;
    present(renderer);
    --presenting;
    if (outer) presented();
}

int SDL_UpdateWindowSurface(SDL_Window *window) {
    static int (*update)(SDL_Window *);
    if (!update) update = reinterpret_cast<int (*)(SDL_Window*)>(real("SDL_UpdateWindowSurface"));
    const int outer = !presenting++;
    const int result = update(window);
    --presenting;
    if (outer) presented();
    return result;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window *window, const SDL_Rect *rects, int count) {
    static int (*update)(SDL_Window *, const SDL_Rect *, int);
    if (!update) update = reinterpret_cast<int (*)(SDL_Window*, const SDL_Rect*, int)>(real("SDL_UpdateWindowSurfaceRects"));
    const int outer = !presenting++;
    const int result = update(window, rects, count);
    --presenting;
    if (outer) presented();
    return result;
}

long peakKib() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    char line[256];
    long kib = 0;
    if (!status) return 0;
    while (fgets(line, sizeof line, status))
        if (strncmp(line, "VmHWM:", 6) == 0) kib = std::strtol(line + 6, nullptr, 10);
    fclose(status);
    return kib;
}

__attribute__((destructor)) static void report() {
    const char *out = getenv("QUARTET_PROBE_OUT");
    const char *start = getenv("QUARTET_PROBE_T0");
    if (!out || !start) return;
    const long long t0 = atoll(start);
    std::FILE* file = std::fopen(out, "w");
    if (!file) return;
    fprintf(file, "window_ms %.2f\n", windowMade ? (windowMade - t0) / 1e6 : -1.0);
    fprintf(file, "first_present_ms %.2f\n", presents ? (stamps[0] - t0) / 1e6 : -1.0);
    fprintf(file, "first_present_cpu_ms %.2f\n", firstPresentCpu >= 0 ? firstPresentCpu / 1e6 : -1.0);
    fprintf(file, "presents %ld\n", presents);
    fprintf(file, "peak_kib %ld\n", peakKib());
    for (long i = 0; i < presents && i < kMostStamps; ++i) fprintf(file, "present_ms %.2f\n", (stamps[i] - t0) / 1e6);
    fclose(file);
}
