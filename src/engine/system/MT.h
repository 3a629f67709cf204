#pragma once
// The animation table: the frames of every animation ID, built from the texture registry. Pictures whose
// names start with one of the registry's prefixes form groups, of which one member at a time holds GPU
// textures; the others are built when a sprite asks for them.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/MTexture.h"
#include "engine/TextureCreator.h"

namespace engine::system {

class MT {
public:
    // Name prefixes of the picture groups, as the texture registry lists them; empty until a registry sets it.
    // ---- class-wide state: one value, put back to its defaults by resetState(); the static names refer into it
    struct State {
        std::vector<std::string> prefixes;
        std::vector<TextureCreator::FramePoints> points;
        std::vector<double> midX;
        std::vector<double> midY;
        std::vector<FrameList*> textures_;
        std::deque<FrameList> lists_;
        std::vector<std::string> groups_;
        std::map<std::string, FrameList*> residentSets_;
        std::map<std::string, int> residentIds_;
    };
    static State classState;
    static void resetState() { classState = State{}; }

    static inline std::vector<std::string>& prefixes = classState.prefixes;
    // Per ID, the named points of each frame; an empty list where the picture has none.
    static inline std::vector<TextureCreator::FramePoints>& points = classState.points;
    // Per ID, the registry's pivot; midX is not-a-number where the pivot is 0, 0.
    static inline std::vector<double>& midX = classState.midX;
    static inline std::vector<double>& midY = classState.midY;

    // Builds or rebuilds the whole table; at every creation of the GPU context. Frame objects built
    // before are refilled, so whoever holds them sees the new textures.
    static void initAll();
    // The prefix of the group a picture's class name falls in; empty when none.
    static std::string groupOf(const std::string& className);
    // The frames of an animation ID, building a grouped picture on demand; null for an ID without
    // picture, and IDs at or beyond the end of the table read as 0.
    static const FrameList* getAnim(int id);
    // The frame to show: a frame at or past the end shows the last one; none for a negative frame or
    // no frames.
    static MTexture* frameOf(const FrameList* frames, int32_t frame);
    // Builds the frames of one ID; a grouped ID only when forced.
    static void recreateTexture(int id, bool forced = false);
    // Replaces one frame with a texture made from the bitmap; a frame index equal to the count adds a frame.
    static void overwriteTexture(int id, const TextureCreator::BitmapData& bitmap, int frame);
    // Both 0 clears the pivot.
    static void setmXYTexture(int id, double x, double y);

private:
    static bool inTable(int id) { return id >= 0 && static_cast<size_t>(id) < textures_.size(); }
    // The ID's frame list, made empty when it has none.
    static FrameList& listOf(int id);

    // Per ID; null where there is no picture. The lists themselves live in lists_ and are never dropped.
    static inline std::vector<FrameList*>& textures_ = classState.textures_;
    static inline std::deque<FrameList>& lists_ = classState.lists_;
    // Per ID, the prefix it is grouped under; empty if none.
    static inline std::vector<std::string>& groups_ = classState.groups_;
    // Per group, the frames of the member that holds GPU textures now, and its ID (kept across rebuilds).
    static inline std::map<std::string, FrameList*>& residentSets_ = classState.residentSets_;
    static inline std::map<std::string, int>& residentIds_ = classState.residentIds_;
};

inline MT::State MT::classState;

}  // namespace engine::system
