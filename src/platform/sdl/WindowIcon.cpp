/*
 * Finds the icon's path, and decodes a PNG in memory to hand it to SDL as the window's icon.
 * Reading, decoding and making the surface can each fail, with a text of its own in `error`.
 */
#include "platform/sdl/WindowIcon.h"

#include <filesystem>

#include "platform/AssetFolder.h"
#include "platform/FileIo.h"

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

namespace platform {

std::string WindowIcon::path() {
    return (std::filesystem::path(assetFolder()) / "icons" / "pinata-pummel-128.png").string();
}

bool WindowIcon::apply(SDL_Window* window, const std::string& pngPath, std::string& error) {
    std::string bytes;
    if (!readWholeFile(pngPath, bytes)) {
        error = "cannot read the icon " + pngPath;
        return false;
    }
    int width = 0, height = 0, channels = 0;
    // Asking for 4 channels expands files without alpha too, which the 32 bits and the row length
    // of width * 4 below rely on.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) {
        error = "cannot read the icon " + pngPath + ": " + stbi_failure_reason();
        return false;
    }
    // The surface borrows `pixels` instead of copying them, so they must be freed after it.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    } else {
        error = std::string("cannot make the icon's surface: ") + SDL_GetError();
    }
    stbi_image_free(pixels);
    return surface != nullptr;
}

}  // namespace platform
