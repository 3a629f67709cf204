// Preloaded into the game (LD_PRELOAD) by bench/dance_capture.py: writes to standard error, on one clock, when
// each audio callback hands its frames to the output and when each frame is presented, and presses the mouse
// at the presents that DANCE_CAPTURE_CLICKS names ("PRESENT:X:Y,...", window pixels; released two presents
// later). The game's own debug lines tell which tick crossed a marked beat; the next present shows it.
// DANCE_CAPTURE_SHOTS="FIRST:LAST:FOLDER" writes the pictures of those presents to FOLDER/present_N.png, for a
// look at the frames around a marked beat (writing them slows those frames down).
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

template <typename Fn>
Fn next(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

void line(const char* text, int length) {
    if (length > 0) (void)!write(STDERR_FILENO, text, static_cast<size_t>(length));
}

SDL_AudioCallback gameCallback = nullptr;
int frameBytes = 8;
long long framesOut = 0;

void SDLCALL timedCallback(void* userdata, Uint8* stream, int length) {
    gameCallback(userdata, stream, length);
    framesOut += length / frameBytes;
    char text[64];
    line(text, std::snprintf(text, sizeof text, "capture: audio %.3f %lld\n", nowMs(), framesOut));
}

struct Click {
    long present;
    int x, y;
};
Click clicks[16];
int clickCount = -1;

void readClicks() {
    clickCount = 0;
    const char* spec = std::getenv("DANCE_CAPTURE_CLICKS");
    while (spec && *spec && clickCount < 16) {
        Click& c = clicks[clickCount];
        int used = 0;
        if (std::sscanf(spec, "%ld:%d:%d%n", &c.present, &c.x, &c.y, &used) != 3) break;
        ++clickCount;
        spec += used;
        if (*spec == ',') ++spec;
    }
}

void pushButton(SDL_Window* window, Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = SDL_GetWindowID(window);
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

long shotFirst = 0, shotLast = -1;
char shotFolder[512];

void readShots() {
    const char* spec = std::getenv("DANCE_CAPTURE_SHOTS");
    if (!spec || std::sscanf(spec, "%ld:%ld:%511s", &shotFirst, &shotLast, shotFolder) != 3) shotLast = -1;
}

// The back buffer, before the swap hands it to the display.
void writeShot(SDL_Window* window, long present) {
    using ReadPixels = void (*)(int, int, int, int, unsigned, unsigned, void*);
    static auto readPixels = reinterpret_cast<ReadPixels>(SDL_GL_GetProcAddress("glReadPixels"));
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    if (!readPixels || width <= 0 || height <= 0) return;
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    readPixels(0, 0, width, height, 0x1908 /* GL_RGBA */, 0x1401 /* GL_UNSIGNED_BYTE */, rgba.data());
    char path[600];
    std::snprintf(path, sizeof path, "%s/present_%ld.png", shotFolder, present);
    stbi_flip_vertically_on_write(1);
    stbi_write_png_compression_level = 1;
    stbi_write_png(path, width, height, 4, rgba.data(), width * 4);
}

}  // namespace

extern "C" SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int iscapture, const SDL_AudioSpec* desired,
                                                 SDL_AudioSpec* obtained, int allowed_changes) {
    static auto real = next<SDL_AudioDeviceID (*)(const char*, int, const SDL_AudioSpec*, SDL_AudioSpec*, int)>(
        "SDL_OpenAudioDevice");
    SDL_AudioSpec timed = *desired;
    gameCallback = desired->callback;
    frameBytes = desired->channels * static_cast<int>(SDL_AUDIO_BITSIZE(desired->format) / 8);
    timed.callback = &timedCallback;
    const SDL_AudioDeviceID id = real(device, iscapture, &timed, obtained, allowed_changes);
    char text[96];
    line(text, std::snprintf(text, sizeof text, "capture: audio opened %d frames at %d Hz\n",
                             obtained ? obtained->samples : desired->samples, obtained ? obtained->freq : desired->freq));
    return id;
}

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    static auto real = next<void (*)(SDL_Window*)>("SDL_GL_SwapWindow");
    static long presents = 0;
    if (clickCount < 0) {
        readClicks();
        readShots();
    }
    if (presents + 1 >= shotFirst && presents + 1 <= shotLast) writeShot(window, presents + 1);
    real(window);
    ++presents;
    char text[64];
    line(text, std::snprintf(text, sizeof text, "capture: present %.3f %ld\n", nowMs(), presents));
    for (int i = 0; i < clickCount; ++i) {
        if (clicks[i].present == presents) pushButton(window, SDL_MOUSEBUTTONDOWN, clicks[i].x, clicks[i].y);
        if (clicks[i].present + 2 == presents) pushButton(window, SDL_MOUSEBUTTONUP, clicks[i].x, clicks[i].y);
    }
}
