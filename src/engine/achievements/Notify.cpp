/*
 * Shows clickable notices over the current scene and keeps a list of those still standing. A clip
 * may leave the scene without telling this class, so the list is pruned before it is read for
 * display, stacking or removal. Each notice has its own id, carried by the button's callback,
 * which leads a click back to its entry.
 */
#include "engine/achievements/Notify.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/Lib.h"
#include "engine/MButton.h"
#include "engine/MDisplayObjectContainer.h"
#include "engine/MScene.h"
#include "engine/MStage.h"
#include "engine/achievements/TrophyRoom.h"
#include "engine/sound/Sounder.h"

namespace engine::achievements {

void Notify::Click::operator()() const { Notify::clicked(id); }

bool Notify::onScreen(const Entry& entry) {
    if (!entry.clip->parent) return false;
    // target() gives null when the button now holds some other kind of callback, which means the
    // clip serves another purpose.
    const Click* mark = entry.btn->clickCallback.target<Click>();
    if (!mark || mark->id != entry.id) return false;
    for (const MDisplayObject* node = entry.btn; node; node = node->parent)
        if (node == entry.clip) return true;
    return false;
}

void Notify::prune() {
    std::erase_if(list_, [](const Entry& e) { return !onScreen(e); });
}

std::vector<MDisplayObjectContainer*> Notify::shown() {
    prune();
    std::vector<MDisplayObjectContainer*> clips;
    for (const Entry& e : list_) clips.push_back(e.clip);
    return clips;
}

void Notify::notify(int32_t pic, std::function<void()> onClick) {
    prune();
    MScene* scene = MStage::currentScene;
    if (!scene) return;
    auto* clip = Lib::load<MDisplayObjectContainer>("notify");
    auto* btn = clip ? clip->find<MButton>("btn") : nullptr;
    if (!btn) {
        // The loaded clip is not in a scene yet, so it is disposed of here before the throw.
        Lib::disposeObjectAndChildrens(clip);
        throw std::runtime_error("notify must be a container holding the button \"btn\"");
    }
    const long id = nextId_++;
    btn->animation = pic;
    btn->clickCallback = Click{id};
    auto rowTaken = [&clip] {
        // Exact comparison works because rows start from the same y and grow by the same step:
        // with 0 and 70 taken, the clip moves to 140. The new clip is not listed yet, so it cannot
        // block itself.
        return std::any_of(list_.begin(), list_.end(), [&clip](const Entry& e) { return e.clip->y == clip->y; });
    };
    while (clip->y <= LOWEST_ROW_Y && rowTaken()) clip->y += ROW;
    scene->addChild(clip);
    clip->recalcGlobalsRecursive();
    list_.push_back(Entry{id, clip, btn, std::move(onClick)});
    if (TrophyRoom* room = TrophyRoom::instance()) sound::Sounder::snd(room->showAnimationSound);
    // A clip at x 600 gets its stars at 500, one at x 100 at 200.
    const double starX = clip->x > STAR_SIDE_SWITCH_X ? clip->x - STAR_OFFSET : clip->x + STAR_OFFSET;
    TrophyRoom::spawnStar(starX, clip->y, STARS);
}

void Notify::hideByPic(int32_t pic) {
    prune();
    std::vector<MDisplayObjectContainer*> gone;
    std::erase_if(list_, [pic, &gone](const Entry& e) {
        if (e.btn->animation != pic) return false;
        gone.push_back(e.clip);
        return true;
    });
    // Removed after the erase has finished, so that nothing a removal sets off meets a
    // half-changed list.
    for (MDisplayObjectContainer* clip : gone) clip->remove();
}

void Notify::clicked(long id) {
    auto it = std::find_if(list_.begin(), list_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == list_.end()) return;
    // The action and the clip are taken out before the erase ends the entry's life. The action
    // runs last, when the list is settled, so it may show a new notice or change the scene.
    std::function<void()> action = std::move(it->onClick);
    MDisplayObjectContainer* clip = it->clip;
    list_.erase(it);
    clip->remove();
    if (action) action();
}

}  // namespace engine::achievements
