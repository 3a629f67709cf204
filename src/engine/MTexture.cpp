/*
 * Stores a frame's texture handle with half its logical size, and uploads pixels to that handle.
 */
#include "engine/MTexture.h"

namespace engine {

void MTexture::init(platform::TextureId texture, double W, double H) {
    t = texture;
    textureW = W / 2;
    textureH = H / 2;
}

void MTexture::upload(platform::GpuDevice& gpu, const uint8_t* rgbaPremultiplied) const {
    gpu.uploadTexture(t, rgbaPremultiplied);
}

}  // namespace engine
