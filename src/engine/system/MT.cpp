/*
 * Keeps the table of animation frame lists by id, with pivots and point sets in parallel arrays.
 * Animations whose class name matches no prefix are built at once by initAll. Those sharing a
 * prefix form a group that keeps one resident set: getAnim builds the requested one and disposes
 * the set it replaces. The frame lists are reached through raw pointers in textures_ and
 * residentSets_, so a rebuild refills a list in place where it can.
 */
#include "engine/system/MT.h"

#include <limits>
#include <stdexcept>
#include <variant>

#include "engine/MEngine.h"
#include "engine/reest/Reests.h"

namespace engine::system {

namespace {

// Stored in midX to mean no pivot. NaN never compares equal, so test it with std::isnan.
constexpr double NO_PIVOT = std::numeric_limits<double>::quiet_NaN();

}  // namespace

void MT::initAll() {
    for (FrameList* frames : textures_)
        if (frames) TextureCreator::disposeTexture(*frames);

    // The frame lists stay under their IDs, so the rebuild refills the same frame objects.
    const size_t size = reest::Reests::greest.items.size();
    if (textures_.size() < size) textures_.resize(size, nullptr);
    points.assign(textures_.size(), {});
    midX.assign(textures_.size(), NO_PIVOT);
    midY.assign(textures_.size(), 0);
    groups_.assign(textures_.size(), std::string());
    residentSets_.clear();

    // The first pass builds the ungrouped animations and only notes group and pivot for the
    // others; the second forces the sets that were resident before. It walks a copy because
    // recreateTexture writes residentIds_.
    for (size_t id = 0; id < textures_.size(); ++id) recreateTexture(static_cast<int>(id));
    const std::map<std::string, int> resident = residentIds_;
    for (const auto& [group, id] : resident) recreateTexture(id, true);

    size_t frames = 0;
    double bytes = 0;
    const double sizing = TextureCreator::textureSizing;
    for (const FrameList* list : textures_)
        if (list)
            for (const MTexture* frame : *list)
                if (frame && frame->t) {
                    ++frames;
                    // An estimate: textureW 100 and textureH 50 at scale 1 count as 200 * 100 * 4
                    // = 80000 bytes, logged as 78 KiB.
                    bytes += 2 * frame->textureW * sizing * 2 * frame->textureH * sizing * 4;
                }
    MEngine::debugOut("textures: " + std::to_string(frames) + " frames, " +
                      std::to_string(static_cast<long>(bytes / 1024)) + " KiB at scale " +
                      std::to_string(TextureCreator::textureSizing));
}

// The first match in list order wins, so a longer prefix must stand before a shorter one that it
// starts with.
std::string MT::groupOf(const std::string& className) {
    // An empty prefix matches every name and ends the search without a group.
    for (const std::string& prefix : prefixes) {
        if (prefix.empty()) break;
        if (className.starts_with(prefix)) return prefix;
    }
    return {};
}

// An id outside the table falls back to animation 0. For a grouped id the call may dispose the
// frames of another animation in the group, so frames fetched earlier for that one must not be
// used afterwards.
const FrameList* MT::getAnim(int id) {
    if (!inTable(id)) id = 0;
    if (!inTable(id)) return nullptr;
    const std::string& group = groups_[static_cast<size_t>(id)];
    if (!group.empty()) {
        auto resident = residentSets_.find(group);
        FrameList* residentFrames = resident == residentSets_.end() ? nullptr : resident->second;
        if (!residentFrames || residentFrames != textures_[static_cast<size_t>(id)]) {
            if (residentFrames) TextureCreator::disposeTexture(*residentFrames);
            recreateTexture(id, true);
        }
    }
    return textures_[static_cast<size_t>(id)];
}

// An index past the end gives the last frame: with 3 frames, 7 returns the one at index 2.
MTexture* MT::frameOf(const FrameList* frames, int32_t frame) {
    if (!frames || frames->empty() || frame < 0) return nullptr;
    return static_cast<size_t>(frame) < frames->size() ? (*frames)[static_cast<size_t>(frame)] : frames->back();
}

void MT::recreateTexture(int id, bool forced) {
    const reest::GreestRecord* record = reest::Reests::greest.getItemByID(id);
    if (!record || !inTable(id)) return;
    const auto slot = static_cast<size_t>(id);

    std::string& group = groups_[slot];
    if (group.empty()) group = groupOf(record->className);

    // A grouped animation is built only when forced, which keeps its textures out of memory until
    // getAnim asks for it.
    if (group.empty() || forced) {
        std::optional<FrameList> built = TextureCreator::getTextureSetFromVectorMovie(
            textures_[slot], std::get_if<reest::Picture>(&record->c), record->rect.value_or(Rect{}));
        if (built) listOf(id) = std::move(*built);
        else textures_[slot] = nullptr;
        if (!TextureCreator::pointsSet.empty()) points[slot] = TextureCreator::pointsSet;
        if (!group.empty()) {
            residentSets_[group] = textures_[slot];
            residentIds_[group] = id;
        }
    }

    // Runs even when no frames were built, so the pivot is known beforehand.
    setmXYTexture(id, record->midX, record->midY);
}

void MT::overwriteTexture(int id, const TextureCreator::BitmapData& bitmap, int frame) {
    if (!inTable(id)) throw std::out_of_range("no animation " + std::to_string(id));
    FrameList& frames = listOf(id);
    if (frame < 0 || static_cast<size_t>(frame) > frames.size())
        throw std::out_of_range("animation " + std::to_string(id) + " has no frame " + std::to_string(frame));
    // An index equal to the size appends: with 3 frames, 0 to 3 are accepted and 3 adds a fourth.
    if (static_cast<size_t>(frame) == frames.size()) frames.push_back(nullptr);
    frames[static_cast<size_t>(frame)] = TextureCreator::fromBitmapData(frames[static_cast<size_t>(frame)], bitmap);
}

void MT::setmXYTexture(int id, double x, double y) {
    if (!inTable(id)) return;
    const auto slot = static_cast<size_t>(id);
    // Only the pair 0, 0 means no pivot; 0, 5 is kept as given.
    midX[slot] = x == 0 && y == 0 ? NO_PIVOT : x;
    midY[slot] = y;
}

// Needs an id already checked with inTable. lists_ must not move its elements as it grows, since
// textures_ keeps their addresses.
FrameList& MT::listOf(int id) {
    FrameList*& frames = textures_[static_cast<size_t>(id)];
    if (!frames) frames = &lists_.emplace_back();
    return *frames;
}

}  // namespace engine::system
