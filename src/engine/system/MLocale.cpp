#include "engine/system/MLocale.h"

#include <algorithm>
#include <stdexcept>

#include "engine/system/Settings.h"
#include "engine/system/Utf16.h"
#include "engine/system/Value.h"
#include "platform/Platform.h"

namespace engine::system {

namespace {

constexpr std::string_view BLOCK_MARKER = "#L_A_N_G#: ";
constexpr std::string_view MOBILE = "%MOBILE";
constexpr std::string_view DISABLING_VALUE = "!!";
constexpr std::string_view DEFAULT_LANGUAGE = "default";
constexpr size_t npos = std::string_view::npos;

bool isTrimmed(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == '"' || c == '|';
}

// CR LF and a lone CR both end a line, so that the table reads the same whatever wrote the file.
std::string withLineFeeds(std::string_view source) {
    std::string out;
    out.reserve(source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        if (source[i] != '\r') {
            out += source[i];
            continue;
        }
        out += '\n';
        if (i + 1 < source.size() && source[i + 1] == '\n') ++i;
    }
    return out;
}

// A "%MOBILE" entry replaces what the key had; a plain entry fills a key only while the key has
// no non-empty text, so the first non-empty plain text stays and a non-empty "%MOBILE" text wins.
void addEntry(MLocale::Block& block, std::string key, std::string value) {
    const size_t mobile = key.find(MOBILE);
    if (mobile != npos) key = MLocale::trim(key.erase(mobile, MOBILE.size()));
    if (key.empty()) return;
    if (mobile != npos) {
        block.texts[key] = std::move(value);
        return;
    }
    auto [it, added] = block.texts.try_emplace(std::move(key), value);
    if (!added && it->second.empty()) it->second = std::move(value);
}

// The body runs from after the marker to the next marker: the language key on the first line,
// then entries, each from one "#" to the next. What follows the last "#" is no entry.
MLocale::Block parseBlock(std::string_view body) {
    MLocale::Block block;
    const size_t keyEnd = body.find('\n');
    block.key = MLocale::trim(body.substr(0, keyEnd));
    if (keyEnd == npos) return block;
    for (size_t hash = body.find('#', keyEnd); hash != npos;) {
        const size_t next = body.find('#', hash + 1);
        if (next == npos) break;
        const std::string_view entry = body.substr(hash + 1, next - hash - 1);
        hash = next;
        const size_t lineEnd = entry.find('\n');
        std::string value = lineEnd == npos ? std::string() : MLocale::trim(entry.substr(lineEnd + 1));
        if (value == DISABLING_VALUE) {
            block.key = MLocale::DISABLED_KEY;
            block.disabled = true;
            break;
        }
        addEntry(block, MLocale::trim(entry.substr(0, lineEnd)), std::move(value));
    }
    return block;
}

// Only keys longer than two characters count, so that language codes never match a path by chance.
bool inLocation(const std::string& key, const std::string& location) {
    return Utf16::length(key) > 2 && location.find(key, 1) != npos;
}

}  // namespace

std::vector<MLocale::Block> MLocale::parse(std::string_view source) {
    const std::string text = withLineFeeds(source);
    const std::string_view all(text);
    std::vector<Block> blocks;
    for (size_t at = all.find(BLOCK_MARKER); at != npos;) {
        const size_t begin = at + BLOCK_MARKER.size();
        at = all.find(BLOCK_MARKER, begin);
        blocks.push_back(parseBlock(all.substr(begin, at == npos ? npos : at - begin)));
    }
    return blocks;
}

void MLocale::init(platform::Host& host, const std::string& source) {
    if (inited_) throw std::runtime_error("MLocale already inited");
    inited_ = true;
    blocks_ = parse(source);
    languages_.clear();
    for (const Block& block : blocks_) languages_.push_back(block.key);

    const std::string wanted = wantedLanguage(host);
    const std::string location = host.applicationPath();
    auto chosen = std::find_if(blocks_.begin(), blocks_.end(), [&](const Block& block) {
        return !block.disabled && (block.key == wanted || inLocation(block.key, location));
    });
    if (chosen == blocks_.end()) {
        chosen = std::find_if(blocks_.begin(), blocks_.end(),
                              [](const Block& block) { return !block.disabled && block.key == DEFAULT_LANGUAGE; });
    }
    if (chosen == blocks_.end()) throw std::runtime_error("default language is disabled. Not full text table.");
    chosen_ = &*chosen;
    chosenLanguage_ = chosen->key;
}

std::string MLocale::wantedLanguage(const platform::Host& host) {
    const Value choice = Settings::read("langOver");
    if (!choice.isNone()) {
        std::string key = choice.toText();
        if (!key.empty()) return key;
    }
    return host.languageCode();
}

std::string MLocale::g(const std::string& id) { return text(id); }

const std::string& MLocale::text(const std::string& id) {
    if (chosen_ == nullptr) return id;
    const auto it = chosen_->texts.find(id);
    if (it == chosen_->texts.end() || it->second.empty()) return id;
    return it->second;
}

bool MLocale::haveId(const std::string& id) { return chosen_ != nullptr && chosen_->texts.contains(id); }

std::string MLocale::trim(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isTrimmed(text[begin])) ++begin;
    while (end > begin && isTrimmed(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

void MLocale::setLanguage(const std::string& key) { Settings::write("langOver", Value(key)); }

std::string MLocale::fill(const std::string& text, const std::string& value) {
    const size_t mark = text.find('%');
    if (mark == std::string::npos) return text;
    std::string out = text;
    out.replace(mark, 1, value);
    return out;
}

}  // namespace engine::system
