#include "platform/JsonFileStore.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/FileIo.h"

namespace platform {

namespace {

using nlohmann::json;

json numberToJson(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    return value;
}

double numberFromJson(const json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "nan") return std::numeric_limits<double>::quiet_NaN();
        if (text == "inf") return std::numeric_limits<double>::infinity();
        if (text == "-inf") return -std::numeric_limits<double>::infinity();
    }
    throw std::invalid_argument("not a Number");
}

json valueToJson(const StoredValue& value) {
    struct Encoder {
        json operator()(int32_t v) const { return {{"k", "i"}, {"v", v}}; }
        json operator()(double v) const { return {{"k", "n"}, {"v", numberToJson(v)}}; }
        json operator()(bool v) const { return {{"k", "b"}, {"v", v}}; }
        json operator()(const std::string& v) const { return {{"k", "s"}, {"v", v}}; }
    };
    return std::visit(Encoder{}, value);
}

StoredValue valueFromJson(const json& item) {
    if (!item.is_object() || !item.contains("k") || !item.contains("v") || !item["k"].is_string()) {
        throw std::invalid_argument("entry is not {\"k\", \"v\"}");
    }
    const auto& kind = item["k"].get_ref<const std::string&>();
    const json& v = item["v"];
    if (kind == "i") {
        if (!v.is_number_integer()) throw std::invalid_argument("int entry without an integer");
        // Non-negative integers parse as unsigned.
        int64_t wide = v.is_number_unsigned() ? static_cast<int64_t>(std::min<uint64_t>(v.get<uint64_t>(), INT64_MAX))
                                              : v.get<int64_t>();
        if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) {
            throw std::invalid_argument("int entry out of range");
        }
        return static_cast<int32_t>(wide);
    }
    if (kind == "n") return numberFromJson(v);
    if (kind == "b") {
        if (!v.is_boolean()) throw std::invalid_argument("bool entry without a boolean");
        return v.get<bool>();
    }
    if (kind == "s") {
        if (!v.is_string()) throw std::invalid_argument("text entry without a text");
        return v.get<std::string>();
    }
    throw std::invalid_argument("unknown kind \"" + kind + "\"");
}

}  // namespace

JsonFileStore::JsonFileStore(std::string path, DebugSink debug) : path_(std::move(path)), debug_(std::move(debug)) {
    load();
}

void JsonFileStore::load() {
    std::error_code error;
    if (!std::filesystem::exists(path_, error)) return;
    std::string text;
    if (!readWholeFile(path_, text)) {
        debug_("storage: cannot read " + path_ + ", the store starts empty");
        return;
    }
    try {
        entries_ = decode(text);
    } catch (const std::invalid_argument& e) {
        std::string aside = path_ + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
        bool moved = std::rename(path_.c_str(), aside.c_str()) == 0;
        debug_("storage: " + path_ + " is not a store (" + e.what() + "); " +
               (moved ? "moved to " + aside : std::string("could not move it aside")) + ", the store starts empty");
    }
}

std::optional<StoredValue> JsonFileStore::get(const std::string& key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

void JsonFileStore::set(const std::string& key, const StoredValue& value) { entries_[key] = value; }

void JsonFileStore::remove(const std::string& key) { entries_.erase(key); }

void JsonFileStore::clear() { entries_.clear(); }

const std::map<std::string, StoredValue>& JsonFileStore::entries() const { return entries_; }

bool JsonFileStore::flush() {
    std::error_code error;
    auto folder = std::filesystem::path(path_).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (writeFileAtomically(path_, encode(entries_))) return true;
    debug_("storage: cannot write " + path_);
    return false;
}

std::string JsonFileStore::encode(const std::map<std::string, StoredValue>& entries) {
    json root = json::object();
    for (const auto& [key, value] : entries) root[key] = valueToJson(value);
    // Texts that are not valid UTF-8 are written with replacement characters instead of failing.
    return root.dump(1, '\t', false, json::error_handler_t::replace);
}

std::map<std::string, StoredValue> JsonFileStore::decode(const std::string& text) {
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) throw std::invalid_argument("not JSON");
    if (!root.is_object()) throw std::invalid_argument("not a JSON object");
    std::map<std::string, StoredValue> entries;
    for (const auto& [key, item] : root.items()) entries.emplace(key, valueFromJson(item));
    return entries;
}

}  // namespace platform
