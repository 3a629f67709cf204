/*
 * Enters the display, dialogue, trigger, tween and manager classes into ClassRegistry under dotted
 * names, and puts class-wide state back to its start values. Registration has to come before the
 * libraries are read: Lib::readNode looks classes up by name and throws a logic_error when not
 * even MDisplayObjectContainer is registered. The reset is a fixed list of calls, so a class that
 * gains static state needs its own line there. The two lists differ on purpose of content:
 * MTile8x8 is reset without being registered, MSprite is registered without being reset.
 */
#include "engine/EngineClasses.h"

#include "engine/Context.h"
#include "engine/FlyText.h"
#include "engine/Lib.h"
#include "engine/MButton.h"
#include "engine/MDisplayObject.h"
#include "engine/MDisplayObjectContainer.h"
#include "engine/MEngine.h"
#include "engine/MFillSprite.h"
#include "engine/MJoystick.h"
#include "engine/MMovieClip.h"
#include "engine/MReference.h"
#include "engine/MScene.h"
#include "engine/MSlice9.h"
#include "engine/MSprite.h"
#include "engine/MStage.h"
#include "engine/MTextField.h"
#include "engine/MTile8x8.h"
#include "engine/MTileGrid.h"
#include "engine/StateDump.h"
#include "engine/TextureCreator.h"
#include "engine/achievements/AchievementButton.h"
#include "engine/achievements/DescriptionPane.h"
#include "engine/achievements/MScrollLayer.h"
#include "engine/achievements/MSelectionHighlighter.h"
#include "engine/achievements/Notify.h"
#include "engine/achievements/RecordsRoom.h"
#include "engine/achievements/SubmitDialogue.h"
#include "engine/achievements/TrophyRoom.h"
#include "engine/ads/AdMobManager.h"
#include "engine/ads/HiscoreManager.h"
#include "engine/ads/RatePromptManager.h"
#include "engine/reest/Reests.h"
#include "engine/sound/Music.h"
#include "engine/sound/SoundVols.h"
#include "engine/sound/Sounder.h"
#include "engine/system/ClassRegistry.h"
#include "engine/system/Keys.h"
#include "engine/system/MLocale.h"
#include "engine/system/MT.h"
#include "engine/system/Random.h"
#include "engine/system/Settings.h"
#include "engine/system/SureQuesion.h"
#include "engine/system/TouchPoint.h"
#include "engine/system/text/MFont.h"
#include "engine/triggers/TriggerIfMobile.h"
#include "engine/triggers/TriggerRemove.h"
#include "engine/tween/HideTween.h"
#include "engine/tween/TryasTween.h"

namespace engine {

// A base is registered before the classes derived from it, so each class links to its base's record.
void registerEngineClasses() {
    using system::ClassRegistry;
    // The second template argument is the base; MDisplayObject is the root of the drawable branch
    // and names none. The text is the key ClassRegistry::find takes when Lib turns a classID into
    // a class name. If it differs from the name in that id table, a library node of the class is
    // built as a plain MDisplayObjectContainer.
    ClassRegistry::add<MDisplayObject>("engine.MDisplayObject");
    ClassRegistry::add<MDisplayObjectContainer, MDisplayObject>("engine.MDisplayObjectContainer");
    ClassRegistry::add<MScene, MDisplayObjectContainer>("engine.MScene");
    ClassRegistry::add<MSprite, MDisplayObjectContainer>("engine.MSprite");
    ClassRegistry::add<MTextField, MDisplayObject>("engine.MTextField");
    ClassRegistry::add<MSlice9, MDisplayObjectContainer>("engine.MSlice9");
    ClassRegistry::add<MButton, MSprite>("engine.MButton");
    ClassRegistry::add<MFillSprite, MSprite>("engine.MFillSprite");
    ClassRegistry::add<MMovieClip, MSprite>("engine.MMovieClip");
    ClassRegistry::add<MReference, MDisplayObject>("engine.MReference");
    ClassRegistry::add<FlyText, MTextField>("engine.FlyText");
    ClassRegistry::add<MTileGrid, MDisplayObjectContainer>("engine.MTileGrid");
    ClassRegistry::add<MJoystick, MButton>("engine.MJoystick");

    // Lib::loadScene asks isA for MScene before it casts a built entry. A scene class therefore
    // needs MScene, or a class derived from it, as its base here; otherwise its library entry is
    // passed over and an empty scene comes back.
    ClassRegistry::add<achievements::TrophyRoom, MScene>("engine.achievements.TrophyRoom");
    ClassRegistry::add<achievements::AchievementButton, MButton>("engine.achievements.AchievementButton");
    ClassRegistry::add<achievements::MScrollLayer, MSprite>("engine.achievements.MScrollLayer");
    ClassRegistry::add<achievements::DescriptionPane, MDisplayObjectContainer>("engine.achievements.DescriptionPane");
    ClassRegistry::add<achievements::MSelectionHighlighter, MMovieClip>("engine.achievements.MSelectionHighlighter");
    ClassRegistry::add<achievements::RecordsRoom, MScene>("engine.achievements.RecordsRoom");
    ClassRegistry::add<achievements::SubmitDialogue, MMovieClip>("engine.achievements.SubmitDialogue");

    ClassRegistry::add<triggers::TriggerRemove, MDisplayObject>("engine.triggers.TriggerRemove");
    ClassRegistry::add<triggers::TriggerIfMobile, MDisplayObject>("engine.triggers.TriggerIfMobile");
    ClassRegistry::add<tween::HideTween, MDisplayObjectContainer>("engine.tween.HideTween");
    ClassRegistry::add<tween::TryasTween, MDisplayObject>("engine.tween.TryasTween");

    // No base is named for these four, so their records link to no other class.
    ClassRegistry::add<MStage>("engine.MStage");
    ClassRegistry::add<system::SureQuesion>("engine.system.SureQuesion");
    ClassRegistry::add<ads::HiscoreManager>("engine.ads.HiscoreManager");
    ClassRegistry::add<ads::AdMobManager>("engine.ads.AdMobManager");
}

void resetAllState() {
    system::ClassRegistry::forgetPools();
    MEngine::resetState();
    MStage::resetState();
    // Context's static names are references into one State value, so assigning a default State
    // resets them together and the references stay valid. The device pointer becomes null and the
    // program and buffer ids 0, without a call to the GPU; Context::init has to run again before
    // anything is drawn.
    Context::resetState();
    Lib::resetState();
    MButton::resetState();
    MTile8x8::resetState();
    StateDump::resetState();
    TextureCreator::resetState();
    achievements::AchievementButton::resetState();
    achievements::Notify::resetState();
    achievements::RecordsRoom::resetState();
    achievements::SubmitDialogue::resetState();
    achievements::TrophyRoom::resetState();
    ads::AdMobManager::resetState();
    ads::HiscoreManager::resetState();
    ads::RatePromptManager::resetState();
    reest::Reests::resetState();
    sound::Music::resetState();
    sound::Sounder::resetState();
    sound::SoundVols::resetState();
    system::Keys::resetState();
    system::MLocale::resetState();
    system::MT::resetState();
    system::Settings::resetState();
    system::SureQuesion::resetState();
    system::TouchPoint::resetState();
    system::text::MFont::resetState();
    tween::TryasTween::resetState();
    // The random source starts its sequence again, as in a new process.
    system::Random::seed(system::Random::DEFAULT_SEED);
}

}  // namespace engine
