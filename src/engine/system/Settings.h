#pragma once
// The two persistent stores of the game: the settings store, which a new game wipes, and the
// permanent store, which survives it. Writes change memory only; flush() reaches the storage.

#include <functional>
#include <string>

#include "engine/system/Value.h"
#include "platform/Platform.h"

namespace engine::system {

class Settings {
public:
    // ---- class-wide state: one value, put back to its defaults by resetState(); the static names refer into it
    struct State {
        std::string gameID;
        std::function<void()> onPermanentImported;
        platform::Storage* storage_ = nullptr;
        platform::KeyValueStore* settings_ = nullptr;
        platform::KeyValueStore* permanent_ = nullptr;
        bool modified_ = false;
    };
    static State classState;
    static void resetState() { classState = State{}; }

    static inline std::string& gameID = classState.gameID;
    // Called after an import replaced the permanent store, so the achievements read it again.
    static inline std::function<void()>& onPermanentImported = classState.onPermanentImported;

    // Opens "zandrel" + gameName and "zandrel" + "p" + gameName. When either cannot be opened both
    // stay unavailable: reads give none, writes and clears are dropped, flush does nothing.
    static void init(const std::string& gameName, platform::Storage& storage);

    // `def` when the key is absent; none, whatever `def` is, when the stores are unavailable.
    static Value read(const std::string& name, const Value& def = Value());
    static Value readPermanent(const std::string& name, const Value& def = Value());
    // Only Int, Number, Bool and Text values can be stored; others are dropped with a debug line.
    static void write(const std::string& name, const Value& value);
    static void writePermanent(const std::string& name, const Value& value);
    static void clear(const std::string& name);
    static void clearPermanent(const std::string& name);
    static void clearByPostfix(const std::string& postfix);
    static void clearAll(bool permanentToo = false);

    // The permanent store every time, the settings store only when something changed.
    static void flush();
    static void saveSettingsToSlot(const std::string& slot);
    static void readSettingsFromSlot(const std::string& slot);
    // Keeps the settings store's file as it was read aside (once) and writes the store as it is now.
    static void keepOriginalSettings(const std::string& problem);

    static std::string extractAllToString();
    // Throws std::runtime_error, before any store changes, when the text is not such an export.
    static void importFromString(const std::string& text);

    static bool modified() { return modified_; }
    // Null when the stores are unavailable.
    static const platform::KeyValueStore* settingsStore() { return settings_; }
    static const platform::KeyValueStore* permanentStore() { return permanent_; }

private:
    static Value readFrom(platform::KeyValueStore* store, const std::string& name, const Value& def);
    static void writeTo(platform::KeyValueStore* store, const std::string& name, const Value& value);
    static void clearIn(platform::KeyValueStore* store, const std::string& name);
    static void copyEntries(const platform::KeyValueStore& from, platform::KeyValueStore& to);

    static inline platform::Storage*& storage_ = classState.storage_;
    static inline platform::KeyValueStore*& settings_ = classState.settings_;
    static inline platform::KeyValueStore*& permanent_ = classState.permanent_;
    static inline bool& modified_ = classState.modified_;
};

inline Settings::State Settings::classState;

}  // namespace engine::system
