/*
 * Keeps game values in two key-value stores that platform::Storage opens, and moves them between
 * script values, memory, storage, slot copies and a JSON text. init must succeed first; until then
 * the store pointers are null and calls fall through without touching a store. Reads and writes on
 * either store share one set of private helpers, which convert between Value and StoredValue and
 * turn exceptions into debug lines. Changes raise the flag modified_, which flush uses to decide
 * whether the settings store needs writing. Import differs from the rest: it checks and converts
 * the whole text first, and reports bad text by throwing.
 */
#include "engine/system/Settings.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/MEngine.h"
#include "engine/system/Utf16.h"

namespace engine::system {

namespace {

using nlohmann::json;
using platform::StoredValue;
using Entries = std::map<std::string, StoredValue>;

void report(const std::string& what, const std::exception& error) {
    MEngine::debugOut("settings: " + what + ": " + error.what());
}

// Gives nullopt for a kind the stores cannot hold, which writeTo takes as the signal to leave the
// store alone.
std::optional<StoredValue> toStored(const Value& value) {
    switch (value.kind()) {
    case Value::Kind::Int: return value.toInt();
    case Value::Kind::Number: return value.toNumber();
    case Value::Kind::Bool: return value.toBool();
    case Value::Kind::Text: return value.toText();
    default: return std::nullopt;
    }
}

// The visit hands Value the exact alternative held, so a bool comes back as Bool and an int32_t as
// Int.
Value fromStored(const StoredValue& stored) {
    return std::visit([](const auto& v) { return Value(v); }, stored);
}

// An export holds plain JSON values: ints as integers, Numbers always with a fraction or an
// exponent (15.0, 1e+300), so that they come back as Numbers, and the non-finite Numbers as the
// objects {"n": "nan"}, {"n": "inf"} and {"n": "-inf"}; integers outside 32 bits import as Numbers.
json toJson(const StoredValue& stored) {
    // One overload per stored type: a single generic conversion could not give the non-finite
    // doubles their object form, and JSON has no literal for them.
    struct Encoder {
        json operator()(int32_t v) const { return v; }
        json operator()(double v) const {
            if (std::isfinite(v)) return v;
            return {{"n", std::isnan(v) ? "nan" : (v > 0 ? "inf" : "-inf")}};
        }
        json operator()(bool v) const { return v; }
        json operator()(const std::string& v) const { return v; }
    };
    return std::visit(Encoder{}, stored);
}

// A null store gives an empty object, so an export made while the stores are unavailable still has
// both members.
json toJson(const platform::KeyValueStore* store) {
    json members = json::object();
    if (store)
        for (const auto& [key, value] : store->entries()) members[key] = toJson(value);
    return members;
}

// Picks the narrowest type that holds the integer: 2147483647 stays an int32_t, while 2147483648
// becomes the double 2147483648.0.
StoredValue integerFromJson(const json& item) {
    constexpr int64_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t highest = std::numeric_limits<int32_t>::max();
    // The parser keeps non-negative integers as unsigned. They are handled apart because one above
    // the int64_t range would change its value if read as int64_t.
    if (item.is_number_unsigned()) {
        auto v = item.get<uint64_t>();
        if (v <= static_cast<uint64_t>(highest)) return static_cast<int32_t>(v);
        return static_cast<double>(v);
    }
    auto v = item.get<int64_t>();
    if (v >= lowest && v <= highest) return static_cast<int32_t>(v);
    return static_cast<double>(v);
}

// Reverses toJson for one entry. The key serves only the error text; null, arrays and objects
// other than the three non-finite forms throw.
StoredValue fromJson(const std::string& key, const json& item) {
    if (item.is_boolean()) return item.get<bool>();
    if (item.is_number_integer()) return integerFromJson(item);
    if (item.is_number_float()) return item.get<double>();
    if (item.is_string()) return item.get<std::string>();
    if (item.is_object() && item.size() == 1 && item.contains("n") && item["n"].is_string()) {
        const auto& text = item["n"].get_ref<const std::string&>();
        if (text == "nan") return std::numeric_limits<double>::quiet_NaN();
        if (text == "inf") return std::numeric_limits<double>::infinity();
        if (text == "-inf") return -std::numeric_limits<double>::infinity();
    }
    throw std::runtime_error("settings import: \"" + key + "\" holds no int, Number, boolean or text");
}

// A missing member gives nullopt and leaves its store as it is, while an empty object gives empty
// Entries and so empties the store. Each item is converted before the return, so a bad one throws
// while the stores are still untouched.
std::optional<Entries> membersOf(const json& root, const char* name) {
    auto it = root.find(name);
    if (it == root.end()) return std::nullopt;
    if (!it->is_object()) throw std::runtime_error(std::string("settings import: \"") + name + "\" is not an object");
    Entries entries;
    for (const auto& [key, item] : it->items()) entries.emplace(key, fromJson(key, item));
    return entries;
}

// The clear comes first so that keys absent from entries do not survive from the old contents.
void replaceEntries(platform::KeyValueStore& store, const Entries& entries) {
    store.clear();
    for (const auto& [key, value] : entries) store.set(key, value);
}

}  // namespace

// ---- opening

void Settings::init(const std::string& gameName, platform::Storage& storage) {
    // The name is kept even when opening fails; the slot methods build their store names from it.
    gameID = gameName;
    storage_ = nullptr;
    settings_ = permanent_ = nullptr;
    modified_ = false;
    try {
        // Both stores are opened into local references before any member is set, so the three
        // pointers are either all null or all set. clearAll, flush and importFromString rely on
        // this: they test one store pointer and then use the other as well.
        platform::KeyValueStore& settings = storage.open("zandrel" + gameName);
        platform::KeyValueStore& permanent = storage.open("zandrelp" + gameName);
        storage_ = &storage;
        settings_ = &settings;
        permanent_ = &permanent;
    } catch (const std::exception& e) {
        report("cannot open the stores of " + gameName, e);
    }
}

// ---- reading and writing

Value Settings::read(const std::string& name, const Value& def) { return readFrom(settings_, name, def); }

Value Settings::readPermanent(const std::string& name, const Value& def) { return readFrom(permanent_, name, def); }

void Settings::write(const std::string& name, const Value& value) { writeTo(settings_, name, value); }

void Settings::writePermanent(const std::string& name, const Value& value) { writeTo(permanent_, name, value); }

void Settings::clear(const std::string& name) { clearIn(settings_, name); }

void Settings::clearPermanent(const std::string& name) { clearIn(permanent_, name); }

namespace {

// The keys one clearByPostfix takes out, with room made at start-up, so a clear during play builds no text.
constexpr size_t DOOMED_ROOM = 64;
constexpr size_t KEY_ROOM = 31;

std::vector<std::string> makeDoomedKeys() {
    std::vector<std::string> keys(DOOMED_ROOM);
    for (std::string& key : keys) key.reserve(KEY_ROOM);
    return keys;
}

// Shared by all calls and never shrunk: a 65th match adds a string that later calls reuse. Strings
// past the current count still hold keys of earlier calls.
std::vector<std::string> doomedKeys = makeDoomedKeys();

}  // namespace

// Matching keys are gathered first and removed afterwards, so the store does not change while its
// entries are being walked. An empty postfix matches every key.
void Settings::clearByPostfix(const std::string& postfix) {
    if (!settings_) return;
    try {
        std::vector<std::string>& doomed = doomedKeys;
        size_t count = 0;
        for (const auto& entry : settings_->entries()) {
            if (!entry.first.ends_with(postfix)) continue;
            if (count == doomed.size()) doomed.emplace_back();
            // Assigning into an existing string reuses its buffer when the key fits, which is why
            // count, not the size of the vector, marks the keys of this call.
            doomed[count++] = entry.first;
        }
        for (size_t i = 0; i < count; ++i) settings_->remove(doomed[i]);
        modified_ = true;
    } catch (const std::exception& e) {
        report("cannot clear the keys ending with " + postfix, e);
    }
}

// Drops all settings in memory, and the permanent entries too on request; storage keeps the old
// contents until a flush.
void Settings::clearAll(bool permanentToo) {
    if (!settings_) return;
    settings_->clear();
    if (permanentToo) permanent_->clear();
    modified_ = true;
}

Value Settings::readFrom(platform::KeyValueStore* store, const std::string& name, const Value& def) {
    // This test comes before def is looked at, so an unavailable store gives none even when the
    // caller passed a default.
    if (!store) return Value();
    try {
        auto stored = store->get(name);
        return stored ? fromStored(*stored) : def;
    } catch (const std::exception& e) {
        report("cannot read " + name, e);
        return def;
    }
}

void Settings::writeTo(platform::KeyValueStore* store, const std::string& name, const Value& value) {
    if (!store) return;
    auto stored = toStored(value);
    if (!stored) {
        MEngine::debugOut("settings: " + name + " is not an int, Number, boolean or text; not written");
        return;
    }
    try {
        store->set(name, *stored);
        // Set only once the store took the value. The flag is also raised for the permanent store,
        // so a permanent write makes the next flush write the settings store as well.
        modified_ = true;
    } catch (const std::exception& e) {
        report("cannot write " + name, e);
    }
}

void Settings::clearIn(platform::KeyValueStore* store, const std::string& name) {
    if (!store) return;
    try {
        store->remove(name);
        modified_ = true;
    } catch (const std::exception& e) {
        report("cannot clear " + name, e);
    }
}

// ---- storage

void Settings::flush() {
    // The pointers are set together, so this test covers settings_ too. The permanent store has
    // its own try block, so a failure there does not keep the settings store from being written.
    if (!permanent_) return;
    try {
        if (!permanent_->flush()) MEngine::debugOut("settings: the permanent store was not written");
    } catch (const std::exception& e) {
        report("cannot write the permanent store", e);
    }
    if (!modified_) return;
    try {
        // The flag stays set after a failed write, so the next flush tries again.
        if (settings_->flush())
            modified_ = false;
        else
            MEngine::debugOut("settings: the settings store was not written");
    } catch (const std::exception& e) {
        report("cannot write the settings store", e);
    }
}

void Settings::keepOriginalSettings(const std::string& problem) {
    if (!settings_) return;
    try {
        // On success the file already matches memory, so nothing is left for the next flush.
        if (settings_->keepOriginal(problem)) modified_ = false;
    } catch (const std::exception& e) {
        report("cannot keep the settings store's file", e);
    }
}

// Flushes the live stores first, then copies the settings entries into the slot's own store and
// writes that. Permanent entries are not part of a slot.
void Settings::saveSettingsToSlot(const std::string& slot) {
    flush();
    if (!settings_) return;
    try {
        platform::KeyValueStore& store = storage_->open("zandrel" + gameID + slot);
        copyEntries(*settings_, store);
        if (!store.flush()) MEngine::debugOut("settings: slot " + slot + " was not written");
    } catch (const std::exception& e) {
        report("cannot save slot " + slot, e);
    }
}

void Settings::readSettingsFromSlot(const std::string& slot) {
    if (!settings_) return;
    try {
        copyEntries(storage_->open("zandrel" + gameID + slot), *settings_);
        // The copy changed memory only; without the flag the flush below would skip the settings
        // store.
        modified_ = true;
    } catch (const std::exception& e) {
        report("cannot read slot " + slot, e);
    }
    flush();
}

void Settings::copyEntries(const platform::KeyValueStore& from, platform::KeyValueStore& to) {
    // A copy first, since a slot name can make both the same store.
    const Entries entries = from.entries();
    replaceEntries(to, entries);
}

// ---- export and import

std::string Settings::extractAllToString() {
    json root = {{"s", toJson(settings_)}, {"p", toJson(permanent_)}};
    // Compact output on one line. The replace handler puts U+FFFD for bytes that are not UTF-8,
    // where the default handler would throw.
    return root.dump(-1, ' ', false, json::error_handler_t::replace);
}

void Settings::importFromString(const std::string& text) {
    // Malformed bytes become U+FFFD before parsing, so they do not make the parser reject the
    // text. With exceptions off, a syntax error comes back as a discarded value.
    json root = json::parse(Utf16::valid(text), nullptr, false);
    if (root.is_discarded()) throw std::runtime_error("settings import: not JSON");
    if (!root.is_object()) throw std::runtime_error("settings import: not a JSON object");
    // Both members are converted before either store is replaced, so an error in "p" cannot leave
    // "s" already imported. This also runs before the null test, so bad text throws even when the
    // stores are unavailable.
    auto settings = membersOf(root, "s");
    auto permanent = membersOf(root, "p");
    if (!settings_) return;
    // An imported settings store must reach storage at the next flush like any other change.
    if (settings) {
        replaceEntries(*settings_, *settings);
        modified_ = true;
    }
    if (permanent) {
        // No flag is needed here, since flush writes the permanent store every time. The callback
        // runs after the replacement so that it reads the new entries.
        replaceEntries(*permanent_, *permanent);
        if (onPermanentImported) onPermanentImported();
    }
}

}  // namespace engine::system
