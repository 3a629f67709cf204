/*
 * Ends a frame by placing an EGL fence behind its GL commands and waiting for the fence of the
 * frame before. The constructor fills in the display last, so a set display means all three sync
 * functions were found. Where it stays unset, or a fence cannot be made, the frame is ended with
 * glFinish.
 */
#include "platform/sdl/FramePacer.h"

#include <SDL.h>
#include <GLES2/gl2.h>

#include <cstring>

namespace platform {

namespace {

template <typename Fn>
Fn lookUp(const char* name) {
    return reinterpret_cast<Fn>(SDL_GL_GetProcAddress(name));
}

// Matches whole words only, so a longer extension name that merely begins with the wanted one does
// not count. A null list gives false.
bool hasExtension(const char* list, const char* name) {
    const size_t length = std::strlen(name);
    for (const char* at = list; at && (at = std::strstr(at, name)); at += length) {
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
    }
    return false;
}

}  // namespace

FramePacer::FramePacer() {
    auto currentDisplay = lookUp<PFNEGLGETCURRENTDISPLAYPROC>("eglGetCurrentDisplay");
    auto queryString = lookUp<PFNEGLQUERYSTRINGPROC>("eglQueryString");
    if (!currentDisplay || !queryString) return;
    const EGLDisplay display = currentDisplay();
    if (display == EGL_NO_DISPLAY || !hasExtension(queryString(display, EGL_EXTENSIONS), "EGL_KHR_fence_sync")) return;
    createSync_ = lookUp<PFNEGLCREATESYNCKHRPROC>("eglCreateSyncKHR");
    clientWaitSync_ = lookUp<PFNEGLCLIENTWAITSYNCKHRPROC>("eglClientWaitSyncKHR");
    destroySync_ = lookUp<PFNEGLDESTROYSYNCKHRPROC>("eglDestroySyncKHR");
    if (createSync_ && clientWaitSync_ && destroySync_) display_ = display;
}

FramePacer::~FramePacer() {
    if (lastFrame_ != EGL_NO_SYNC_KHR) destroySync_(display_, lastFrame_);
}

void FramePacer::endFrame() {
    // The fence goes in before the flush, so the flush submits it too and the later wait needs no
    // flush flag.
    const EGLSyncKHR fence =
        display_ == EGL_NO_DISPLAY ? EGL_NO_SYNC_KHR : createSync_(display_, EGL_SYNC_FENCE_KHR, nullptr);
    if (fence == EGL_NO_SYNC_KHR) {
        glFinish();
    } else {
        glFlush();
        if (lastFrame_ != EGL_NO_SYNC_KHR) clientWaitSync_(display_, lastFrame_, 0, EGL_FOREVER_KHR);
    }
    if (lastFrame_ != EGL_NO_SYNC_KHR) destroySync_(display_, lastFrame_);
    lastFrame_ = fence;
}

}  // namespace platform
