// Preloaded into a peer program (LD_PRELOAD) by the start-up benchmark: after the program's first present
// it writes "first present" to standard error and ends the process, so the benchmark can time its first frame.
#include <dlfcn.h>
#include <unistd.h>

namespace {

constexpr char LINE[] = "first present\n";

template <typename Fn>
Fn next(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

[[noreturn]] void report() {
    ssize_t written = write(STDERR_FILENO, LINE, sizeof LINE - 1);
    _exit(written > 0 ? 0 : 1);
}

}  // namespace

extern "C" void SDL_RenderPresent(void* renderer) {
    static auto real = next<void (*)(void*)>("SDL_RenderPresent");
    real(renderer);
    report();
}

extern "C" void SDL_GL_SwapWindow(void* window) {
    static auto real = next<void (*)(void*)>("SDL_GL_SwapWindow");
    real(window);
    report();
}
