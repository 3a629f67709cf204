/*
 * Holds a store's entries in memory and mirrors them to one JSON file. The constructor loads the
 * file; get(), set(), remove() and clear() then touch memory only, and changes reach the disk when
 * flush() runs. Two members steer the writing: writable_ turns false for good when a damaged file
 * cannot be moved aside, and onDisk_ remembers the file as last read or written, so that flush()
 * can skip a write that would change nothing.
 */
#include "platform/JsonFileStore.h"

#include <sys/stat.h>

#include <ctime>
#include <filesystem>

#include "platform/FileIo.h"
#include "platform/JsonFileStoreFormat.h"

namespace platform {

JsonFileStore::JsonFileStore(std::string path, DebugSink debug) : path_(std::move(path)), debug_(std::move(debug)) {
    // Spare entries made with the store, with room for a key, so the keys a game writes first during play
    // (an achievement's counter, a cut piece) allocate nothing.
    spare_.reserve(SPARE_ROOM);
    std::string key(KEY_ROOM, ' ');
    // Each round gives the key another last character, from '!' (33) to '`' (96), and takes the
    // entry straight out again, so entries_ is empty when load() starts. The node keeps its key's
    // buffer, so set() can assign up to 31 characters without allocating.
    for (size_t i = 0; i < SPARE_ROOM; ++i) {
        key.back() = static_cast<char>('!' + i);
        entries_.emplace(key, StoredValue{0});
        spare_.push_back(entries_.extract(key));
    }
    load();
}

void JsonFileStore::load() {
    std::string text;
    std::string why;
    switch (readRegularFile(path_, MAX_FILE_BYTES, text, why)) {
    case FileRead::Missing: return;
    case FileRead::Failed: setAside("cannot be read (" + why + ")"); return;
    case FileRead::Ok: break;
    }
    JsonFileStoreFormat::Decoded decoded = JsonFileStoreFormat::decode(text);
    if (decoded.whole) {
        entries_ = std::move(decoded.entries);
        // Only a file that read whole is remembered here; after a missing one onDisk_ stays empty,
        // so the next flush() does not skip.
        onDisk_ = fileState(std::move(text));
        return;
    }
    for (const std::string& line : decoded.dropped) debug_("storage: " + path_ + ": dropped " + line);
    entries_ = std::move(decoded.entries);
    const std::string kept = std::to_string(entries_.size()) + " entries kept";
    // What was kept reaches the file at once, so that a run killed before its next flush still finds it.
    if (setAside("is not a store in every part, " + kept) && !entries_.empty()) flush();
}

bool JsonFileStore::setAside(const std::string& problem) {
    const std::string aside = moveAside(path_, ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr))));
    if (aside.empty()) {
        writable_ = false;
        debug_("storage: " + path_ + " " + problem + " and cannot be moved aside; it is never written");
        return false;
    }
    debug_("storage: " + path_ + " " + problem + "; moved to " + aside);
    originalKept_ = true;
    return true;
}

bool JsonFileStore::keepOriginal(const std::string& problem) {
    if (originalKept_ || !writable_ || !onDisk_) return false;
    const std::string aside = moveAside(path_, ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr))));
    if (aside.empty()) {
        debug_("storage: " + path_ + " " + problem + " and cannot be kept aside");
        return false;
    }
    debug_("storage: " + path_ + " " + problem + "; the file as it was is kept as " + aside);
    originalKept_ = true;
    // The path no longer holds the remembered file, so flush() must write the current entries to a
    // new one.
    onDisk_.reset();
    return flush();
}

std::optional<StoredValue> JsonFileStore::get(const std::string& key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

void JsonFileStore::set(const std::string& key, const StoredValue& value) {
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second = value;
    } else if (!spare_.empty()) {
        // A key may change only while its node is outside the map. find() has just missed, so the
        // insert cannot meet a duplicate.
        auto node = std::move(spare_.back());
        spare_.pop_back();
        node.key() = key;
        node.mapped() = value;
        entries_.insert(std::move(node));
    } else {
        entries_.emplace(key, value);
    }
}

void JsonFileStore::remove(const std::string& key) {
    if (auto node = entries_.extract(key)) spare_.push_back(std::move(node));
}

void JsonFileStore::clear() { entries_.clear(); }

// Pairs the text with the file's inode, size and modification time in nanoseconds: 5 s and 7 ns
// become 5000000007. A missing file gives nullopt, which never equals a filled onDisk_.
std::optional<JsonFileStore::FileState> JsonFileStore::fileState(std::string text) const {
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0) return std::nullopt;
    return FileState{std::move(text), static_cast<unsigned long long>(info.st_ino),
                     static_cast<unsigned long long>(info.st_size),
                     static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}

const std::map<std::string, StoredValue>& JsonFileStore::entries() const { return entries_; }

bool JsonFileStore::flush() {
    if (!writable_) {
        debug_("storage: " + path_ + " could not be read or moved aside, so it is not written");
        return false;
    }
    std::string text = JsonFileStoreFormat::encode(entries_);
    // The reader refuses a larger file, so the last good one stays.
    if (text.size() > MAX_FILE_BYTES) {
        debug_("storage: " + path_ + " would take " + std::to_string(text.size()) + " bytes, more than the " +
               std::to_string(MAX_FILE_BYTES) + " a store may; the last written file is kept");
        return false;
    }
    // A file removed or changed by someone else is written again.
    if (onDisk_ && onDisk_->text == text && fileState(text) == onDisk_) return true;
    std::error_code error;
    auto folder = std::filesystem::path(path_).parent_path();
    // The error is not looked at: without the folder the write below fails and reports it.
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (writeFileAtomically(path_, text)) {
        onDisk_ = fileState(std::move(text));
        return true;
    }
    debug_("storage: cannot write " + path_);
    return false;
}

}  // namespace platform
