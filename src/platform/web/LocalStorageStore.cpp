/*
 * Keeps a store's entries in memory and mirrors them to one localStorage entry. The constructor
 * loads and decodes the text; get, set, remove and clear touch only the map, and flush() encodes
 * the whole map and writes it. Text that decodes only in part is first copied to a side entry.
 * written_ holds the text known to be in the entry, and writable_ turns false when the side copy
 * fails, which stops each later flush.
 */
#include "platform/web/LocalStorageStore.h"

#include <emscripten.h>

#include <cstdlib>
#include <ctime>

#include "platform/JsonFileStoreFormat.h"

namespace platform {

namespace {

// The entry's text, malloc'ed; null when there is none or the page has no storage.
// clang-format off
EM_JS(char*, pageStorageRead, (const char* key), {
    try {
        const text = window.localStorage.getItem(UTF8ToString(key));
        if (text === null) return 0;
        // lengthBytesUTF8 leaves out the terminating NUL, hence the extra byte.
        const size = lengthBytesUTF8(text) + 1;
        const out = _malloc(size);
        stringToUTF8(text, out, size);
        return out;
    } catch (e) {
        return 0;
    }
});
// clang-format on

// clang-format off
EM_JS(int, pageStorageWrite, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        // setItem throws when the quota is used up or storage is turned off; the caller sees that
        // as 0.
        return 0;
    }
});
// clang-format on

// clang-format off
EM_JS(int, pageStorageHas, (const char* key), {
    try {
        // An entry with empty text still counts as present, since getItem gives null only for a
        // missing key.
        return window.localStorage.getItem(UTF8ToString(key)) === null ? 0 : 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

std::optional<std::string> readEntry(const std::string& key) {
    char* text = pageStorageRead(key.c_str());
    if (!text) return std::nullopt;
    std::string copy = text;
    // The script side allocated the text with _malloc, so it must be freed here once copied.
    std::free(text);
    return copy;
}

}  // namespace

LocalStorageStore::LocalStorageStore(const std::string& name, DebugSink debug)
    : key_(keyOf(name)), debug_(std::move(debug)) {
    load();
}

void LocalStorageStore::load() {
    std::optional<std::string> text = readEntry(key_);
    if (!text) return;
    JsonFileStoreFormat::Decoded decoded = JsonFileStoreFormat::decode(*text);
    entries_ = std::move(decoded.entries);
    // written_ is set only when the whole text decoded. After a partial read it stays empty, so
    // the flush() below cannot mistake the damaged entry for one that is up to date and skip the
    // write.
    if (decoded.whole) {
        written_ = std::move(text);
        return;
    }
    for (const std::string& line : decoded.dropped) debug_("storage: " + key_ + ": dropped " + line);
    const std::string kept = std::to_string(entries_.size()) + " entries kept";
    // What was kept is written at once, so that a tab closed before the next flush still finds it.
    if (setAside(*text, "is not a store in every part, " + kept)) flush();
}

bool LocalStorageStore::setAside(const std::string& text, const std::string& problem) {
    const std::string base = key_ + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = base;
    // The time counts whole seconds, so two copies can want the same name: with time 1000 the
    // first is `.corrupt-1000`, the next `.corrupt-1000-1`, then `.corrupt-1000-2`. When storage
    // throws, pageStorageHas gives 0, so the loop ends and the write below reports the failure.
    for (int n = 1; pageStorageHas(aside.c_str()); ++n) aside = base + "-" + std::to_string(n);
    if (!pageStorageWrite(aside.c_str(), text.c_str())) {
        writable_ = false;
        debug_("storage: " + key_ + " " + problem + " and cannot be copied aside; it is never written");
        return false;
    }
    debug_("storage: " + key_ + " " + problem + "; copied to " + aside);
    return true;
}

std::optional<StoredValue> LocalStorageStore::get(const std::string& key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

void LocalStorageStore::set(const std::string& key, const StoredValue& value) { entries_[key] = value; }

void LocalStorageStore::remove(const std::string& key) { entries_.erase(key); }

void LocalStorageStore::clear() { entries_.clear(); }

const std::map<std::string, StoredValue>& LocalStorageStore::entries() const { return entries_; }

bool LocalStorageStore::flush() {
    if (!writable_) return false;
    std::string text = JsonFileStoreFormat::encode(entries_);
    // An unset written_ equals no text, so a store that found no entry writes on its first flush
    // even with an empty map.
    if (written_ == text) return true;
    if (!pageStorageWrite(key_.c_str(), text.c_str())) {
        debug_("storage: the page's storage refused " + key_);
        return false;
    }
    // Updated only after the write succeeded, so a refused text is tried again at the next flush.
    written_ = std::move(text);
    return true;
}

}  // namespace platform
