#include "platform/sdl/LetterboxDevice.h"

#include <GLES2/gl2.h>

namespace platform {

LetterboxDevice::LetterboxDevice(GlesDevice& inner, int surfaceWidth, int surfaceHeight)
    : inner_(inner), box_(Letterbox::centre(surfaceWidth, surfaceHeight, surfaceWidth, surfaceHeight)) {}

void LetterboxDevice::setSurfaceSize(int width, int height) {
    box_ = Letterbox::centre(width, height, box_.width, box_.height);
    place();
}

void LetterboxDevice::configureBackBuffer(int width, int height) {
    box_ = Letterbox::centre(box_.surfaceWidth, box_.surfaceHeight, width, height);
    place();
}

// The device keeps the whole surface as its back buffer (so it reads the whole picture back); only the
// viewport moves onto the picture. GL counts rows from the bottom.
void LetterboxDevice::place() {
    bars_ = box_.bars();
    if (!inner_.usable()) return;
    inner_.configureBackBuffer(box_.surfaceWidth, box_.surfaceHeight);
    glViewport(box_.x, box_.surfaceHeight - box_.y - box_.height, box_.width, box_.height);
}

void LetterboxDevice::clear(float r, float g, float b, float a) {
    inner_.clear(r, g, b, a);
    if (!bars_.empty()) inner_.paintRects(bars_, box_.surfaceHeight);
}

}  // namespace platform
