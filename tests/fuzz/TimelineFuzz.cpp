// Feeds arbitrary text to the timeline reader; what reads must write back in a form that reads the same.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/MMovieClip.h"

namespace {

void disposeAll(const std::vector<engine::tween::TimeLineField*>& tracks) {
    for (engine::tween::TimeLineField* t : tracks) t->dispose();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<engine::tween::TimeLineField*> tracks;
    try {
        tracks = engine::MMovieClip::lineFromXML(text);
    } catch (const std::runtime_error&) {
        return 0;
    }
    const std::string written = engine::MMovieClip::timelineToXML(tracks);
    disposeAll(tracks);
    const std::vector<engine::tween::TimeLineField*> again = engine::MMovieClip::lineFromXML(written);
    if (engine::MMovieClip::timelineToXML(again) != written) __builtin_trap();
    disposeAll(again);
    return 0;
}
