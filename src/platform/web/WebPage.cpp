/*
 * Carries calls both ways between C++ and the page's script. The EM_JS functions run script for
 * the page's size, language, audio, frame counts and links; the exported functions at the end are
 * entered from script. Callbacks given to onPageEvents() and setStateSource() are kept in
 * function-local statics, where the exported functions look them up, and an unset one is passed
 * over.
 */
#include "platform/web/WebPage.h"

#include <emscripten.h>

#include <cctype>
#include <cstdlib>

namespace platform::WebPage {

namespace {

std::function<std::string()>& stateSource() {
    static std::function<std::string()> source;
    return source;
}

std::function<void(bool)>& visibilityListener() {
    static std::function<void(bool)> listener;
    return listener;
}

std::function<void()>& goneListener() {
    static std::function<void()> listener;
    return listener;
}

// clang-format off
EM_JS(void, pageWatchVisibility, (), {
    document.addEventListener('visibilitychange', () => _ppVisibilityChanged(document.hidden ? 1 : 0));
    window.addEventListener('pagehide', () => _ppPageGone());
    window.addEventListener('pageshow', (event) => {
        if (event.persisted) location.reload();
    });
});
// clang-format on

// clang-format off
EM_JS(int, pageInnerWidth, (), { return window.innerWidth | 0; });
// clang-format on
// clang-format off
EM_JS(int, pageInnerHeight, (), { return window.innerHeight | 0; });
// clang-format on

// clang-format off
EM_JS(char*, pageLanguage, (), {
    const language = (navigator.language || 'en').slice(0, 2);
    const size = lengthBytesUTF8(language) + 1;
    const out = _malloc(size);
    stringToUTF8(language, out, size);
    return out;
});
// clang-format on

// SDL keeps its WebAudio context in Module.SDL2.
// clang-format off
EM_JS(void, pageAudioRunning, (int running), {
    const context = Module['SDL2'] && Module['SDL2'].audioContext;
    if (!context) return;
    if (running) context.resume();
    else context.suspend();
});
// clang-format on

// clang-format off
EM_JS(void, pageFramePresented, (double workMs), {
    Module['pinataFrames'] = (Module['pinataFrames'] || 0) + 1;
    const times = Module['pinataFrameMs'] || (Module['pinataFrameMs'] = []);
    times.push(workMs);
    if (times.length > 600) times.shift();
});
// clang-format on

// clang-format off
EM_JS(void, pageGameEnded, (), {
    if (Module['onPinataEnded']) Module['onPinataEnded']();
});
// clang-format on

// clang-format off
EM_JS(int, pageOpen, (const char* url), { return window.open(UTF8ToString(url), '_blank', 'noopener') ? 1 : 0; });
// clang-format on

}  // namespace

void innerSize(int& width, int& height) {
    width = pageInnerWidth();
    height = pageInnerHeight();
}

// The script cuts the browser's language to two characters, so "de-AT" arrives as "de" and "PT" is
// lowered to "pt". Whatever is not two ASCII letters, such as a single accented letter that takes
// two bytes in UTF-8, becomes "en".
std::string languageCode() {
    char* text = pageLanguage();
    std::string code = text ? text : "";
    std::free(text);
    if (code.size() != 2 || !std::isalpha(static_cast<unsigned char>(code[0])) ||
        !std::isalpha(static_cast<unsigned char>(code[1]))) {
        return "en";
    }
    // The cast to unsigned char is needed because tolower, like isalpha, is undefined for negative
    // char values.
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

// Has no effect while SDL has no audio context, and the request is not kept for a context made
// later.
void setAudioRunning(bool running) { pageAudioRunning(running ? 1 : 0); }

// The frame count keeps growing, but the list of times holds at most 600: the 601st pushes out the
// oldest.
void framePresented(double workMs) { pageFramePresented(workMs); }

bool openUrl(const std::string& url) { return pageOpen(url.c_str()) != 0; }

void onPageEvents(std::function<void(bool hidden)> changed, std::function<void()> gone) {
    // Must be read before the assignment below. The page's listeners are added only when no
    // callback was set yet; a later call just replaces the callbacks, so one event is not
    // delivered twice. `changed` must therefore not be empty.
    const bool first = !visibilityListener();
    visibilityListener() = std::move(changed);
    goneListener() = std::move(gone);
    if (first) pageWatchVisibility();
}

// Does nothing when the page has set no `onPinataEnded` hook.
void gameEnded() { pageGameEnded(); }

void setStateSource(std::function<std::string()> source) { stateSource() = std::move(source); }

}  // namespace platform::WebPage

// The page's hook: the state as the desktop's --dump-state writes it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ppStateJson() {
    // Static so that the returned pointer outlives the call; the next call overwrites the text, so
    // the page has to copy it before then.
    static std::string text;
    auto& source = platform::WebPage::stateSource();
    text = source ? source() : "{}";
    return text.c_str();
}

// Runs inside the browser's own event, not from the frame loop, so the listener may be called
// between two frames.
extern "C" EMSCRIPTEN_KEEPALIVE void ppVisibilityChanged(int hidden) {
    auto& listener = platform::WebPage::visibilityListener();
    if (listener) listener(hidden != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void ppPageGone() {
    auto& listener = platform::WebPage::goneListener();
    if (listener) listener();
}
