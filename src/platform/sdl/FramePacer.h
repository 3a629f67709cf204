#pragma once
// Frames in flight on a context that presents without a swap (headless runs draw into a pbuffer): each frame
// is flushed to the driver at once and fenced, and the next present waits only for the frame before it, as a
// swap chain does. At most one frame is drawn while the next is built, so memory stays flat.

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace platform {

class FramePacer {
public:
    // The context must be current. Without fence syncs in the driver every frame is finished at its end.
    FramePacer();
    ~FramePacer();
    FramePacer(const FramePacer&) = delete;
    FramePacer& operator=(const FramePacer&) = delete;

    void endFrame();

private:
    EGLDisplay display_ = EGL_NO_DISPLAY;
    PFNEGLCREATESYNCKHRPROC createSync_ = nullptr;
    PFNEGLCLIENTWAITSYNCKHRPROC clientWaitSync_ = nullptr;
    PFNEGLDESTROYSYNCKHRPROC destroySync_ = nullptr;
    EGLSyncKHR lastFrame_ = EGL_NO_SYNC_KHR;  // the fence of the frame still drawing
};

}  // namespace platform
