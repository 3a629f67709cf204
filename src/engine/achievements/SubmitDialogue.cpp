/*
 * Lets the player type a name under a score and sends the score to the leaderboards. constructor()
 * loads the saved name and registers onKey() for the window's keys, and destructor() takes that
 * listener off again. The name is class-wide, while the score and leaderboard IDs belong to one
 * dialogue; newPreConstruction() clears those, so the opener has to set them after the dialogue is
 * built and before submit() reads them.
 */
#include "engine/achievements/SubmitDialogue.h"

#include "engine/MButton.h"
#include "engine/MStage.h"
#include "engine/MTextField.h"
#include "engine/ads/HiscoreManager.h"
#include "engine/system/Keys.h"
#include "engine/system/Settings.h"
#include "engine/system/Utf16.h"
#include "engine/system/Value.h"

namespace engine::achievements {

using system::Settings;
using system::Utf16;
using system::Value;
namespace key = platform::keycode;

void SubmitDialogue::setPlayerName(const std::string& name) {
    // Changes the name and the store but not the text on screen: an open dialogue shows the new
    // name only after the next key that edits it.
    playerName = name;
    Settings::writePermanent("playerName", Value(name));
}

void SubmitDialogue::submit() {
    ads::HiscoreManager::submitScores(androidLeaderboardID, score, iOSLeaderboardID);
    MStage::closeCurrentScene();
}

void SubmitDialogue::onKey(int32_t code) {
    if (disableNameEdit) return;
    if (code == key::Backspace || code == key::Left || code == key::Delete) {
        // The length is unsigned, so without the check an empty name would make length - 1 wrap
        // round to a huge value.
        const size_t length = Utf16::length(playerName);
        if (length > 0) playerName = Utf16::left(playerName, length - 1);
    } else if (code == key::Up || code == key::Right || code == key::Down) {
        // Arrow keys move nothing here; their codes are not characters of a name.
        return;
    } else if (code >= key::Space && code <= 0xFFFF) {
        // Keypad digits type their digits.
        const int32_t unit = code >= key::Keypad0 && code <= key::Keypad0 + 9 ? '0' + (code - key::Keypad0) : code;
        // The character is appended first and the result cut to 16 units, so on a full name it is
        // the new character that is dropped.
        playerName = Utf16::left(playerName + Utf16::fromUtf16(std::u16string(1, static_cast<char16_t>(unit))),
                                 MAX_NAME_LENGTH);
    } else {
        return;
    }
    if (nameTxt) nameTxt->setText(playerName);
}

void SubmitDialogue::newPreConstruction() {
    MMovieClip::newPreConstruction();
    scoreTxt = nameTxt = nullptr;
    caret = nullptr;
    submitBtn = nullptr;
    score = 0;
    androidLeaderboardID.clear();
    iOSLeaderboardID.clear();
    keyListener_ = 0;
}

void SubmitDialogue::constructor() {
    MMovieClip::constructor();
    playerName = Settings::readPermanent("playerName", Value("")).toText();
    if (nameTxt) nameTxt->setText(playerName);
    // The listener captures this, so it must be removed before the dialogue is freed.
    keyListener_ = system::Keys::addKeyListener([this](int32_t code) { onKey(code); });
}

void SubmitDialogue::destructor() {
    // 0 stands for no listener; resetting it keeps a second call from removing the same one twice.
    if (keyListener_ != 0) system::Keys::removeKeyListener(keyListener_);
    keyListener_ = 0;
    MMovieClip::destructor();
}

void SubmitDialogue::update() {
    if (submitBtn) {
        // Set again on each update, so a different state given to the button or the caret
        // elsewhere lasts only until the next one.
        submitBtn->enabled = true;
        submitBtn->alpha = 1;
    }
    if (caret) caret->visible = false;
}

void SubmitDialogue::describe(system::ClassBuilder<SubmitDialogue>& b) {
    using T = SubmitDialogue;
    b.slot("scoreTxt", &T::scoreTxt)
        .slot("nameTxt", &T::nameTxt)
        .slot("caret", &T::caret)
        .slot("submitBtn", &T::submitBtn)
        .field("score", &T::score)
        .field("androidLeaderboardID", &T::androidLeaderboardID)
        .field("iOSLeaderboardID", &T::iOSLeaderboardID)
        .method("submit", &T::submit);
}

}  // namespace engine::achievements
