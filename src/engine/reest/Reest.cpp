/*
 * Registers names under integer IDs and resolves them to pictures, classes or sounds. Records come
 * in through add or fromXML; after that initTextureRectangleData or initClassesData resolves them
 * and fills IDsClass, the lookup from resource back to ID. items is indexed by ID and may have
 * gaps, while IDs leads from a name to the same index. Resolving goes through the functions of
 * resolver, and one that is not set resolves nothing.
 */
#include "engine/reest/Reest.h"

#include <pugixml.hpp>

#include <cctype>
#include <stdexcept>
#include <string_view>

#include "engine/MEngine.h"
#include "engine/system/ClassRegistry.h"
#include "engine/system/Helpers.h"
#include "engine/system/MT.h"
#include "engine/system/Value.h"

namespace engine::reest {

namespace {

constexpr size_t INITIAL_ROOM = 10;
constexpr const char* NO_IMAGE = "NoImagePic";

// The first ":" reads as ".", so package-qualified names may use either.
std::string resolvedName(const std::string& name) {
    std::string resolved = name;
    const size_t colon = resolved.find(':');
    if (colon != std::string::npos) resolved[colon] = '.';
    return resolved;
}

// Whether the text begins like an integer: blanks, an optional sign, a digit.
bool readsAsInteger(const char* text) {
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    // "-12px" passes, while an empty text, "-" and ".5" do not.
    if (*text == '+' || *text == '-') ++text;
    return std::isdigit(static_cast<unsigned char>(*text)) != 0;
}

std::vector<std::string> splitPrefixes(std::string_view text) {
    std::vector<std::string> pieces;
    size_t from = 0;
    // Runs one step past the end to collect the last piece. Neighbouring separators give an empty
    // piece: "a.,b" becomes "a", "" and "b".
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ',' || text[i] == '.' || text[i] == '\n' || text[i] == '\r') {
            pieces.emplace_back(text.substr(from, i - from));
            from = i + 1;
        }
    }
    return pieces;
}

}  // namespace

// The host is looked up inside each function, not stored, so the resolver can be built before
// there is a host. Until then pictures and sounds resolve to nothing, while classes are still
// found.
Reest::Resolver Reest::Resolver::game() {
    Resolver resolver;
    resolver.pictureBounds = [](const std::string& name) -> std::optional<platform::PictureBounds> {
        if (!MEngine::hasHost()) return std::nullopt;
        return MEngine::host().pictures().bounds(name);
    };
    resolver.classInfo = [](const std::string& name) -> const system::ClassInfo* {
        return system::ClassRegistry::find(name);
    };
    resolver.soundExists = [](const std::string& name) {
        return MEngine::hasHost() && MEngine::host().audio().hasSound(name);
    };
    return resolver;
}

Reest::Reest() : items(INITIAL_ROOM) {}

// ---- lookups

const GreestRecord* Reest::getItemByID(int id) const {
    // An ID out of range and a gap in the registry both give null.
    if (id < 0 || static_cast<size_t>(id) >= items.size()) return nullptr;
    return items[static_cast<size_t>(id)].get();
}

// Has no range check, so the ID must be one that add returned.
GreestRecord* Reest::record(int id) { return items[static_cast<size_t>(id)].get(); }

const GreestRecord& Reest::getItemByClassName(const std::string& name) const {
    auto it = IDs.find(name);
    if (it == IDs.end()) throw std::runtime_error("registry has no record \"" + name + "\"");
    return *items[static_cast<size_t>(it->second)];
}

int Reest::getIdByClassName(const std::string& name) const {
    auto it = IDs.find(name);
    // 0 stands for an unknown name.
    return it == IDs.end() ? 0 : it->second;
}

int Reest::getIdByClass(const Resource& c) const {
    // IDsClass is filled while resolving, so before that step a resource gives 0 as well.
    auto it = IDsClass.find(c);
    return it == IDsClass.end() ? 0 : it->second;
}

// ---- filling

int Reest::add(const std::string& name, int id) {
    auto known = IDs.find(name);
    // A known name keeps its first ID, whatever ID is passed now.
    if (known != IDs.end()) return known->second;
    // A negative ID asks for the next free one.
    if (id < 0) id = latestID;
    // Checked before anything is changed, so a refused ID leaves the registry as it was.
    if (id > MAX_ID)
        throw std::runtime_error("registry ID " + std::to_string(id) + " above " + std::to_string(MAX_ID));
    // Stays one above the highest ID: adding 7 while it is 3 moves it to 8, which the next
    // automatic ID takes.
    if (id + 1 > latestID) latestID = id + 1;
    const auto slot = static_cast<size_t>(id);
    // Slots skipped by the growth stay null, so each walk over items has to test for that.
    if (slot >= items.size()) items.resize(slot + 1);
    items[slot] = std::make_unique<GreestRecord>();
    items[slot]->init(name, static_cast<unsigned int>(id));
    IDs[name] = id;
    return id;
}

// Adds to the records already present. A "prefixes" attribute on the root replaces the shared
// MT::prefixes; without one they stay as they are.
void Reest::fromXML(const std::string& xmlText) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(xmlText.data(), xmlText.size(), pugi::parse_default);
    // Thrown before prefixes or records are touched.
    if (!result)
        throw std::runtime_error(std::string("registry: ") + result.description() + " at offset " +
                                 std::to_string(result.offset));
    const pugi::xml_node root = doc.document_element();
    // As every XML reader, a raw line break reads as a blank; the file writes the breaks as "&#10;".
    if (const pugi::xml_attribute prefixes = root.attribute("prefixes"))
        system::MT::prefixes = splitPrefixes(prefixes.value());
    for (const pugi::xml_node item : root.children("item")) {
        // A missing "id" reads as 0, not as a request for an automatic one. A repeated name
        // returns its existing record, whose rectangle this item may overwrite.
        GreestRecord* r = record(add(item.attribute("cn").value(), item.attribute("id").as_int()));
        // as_int gives 0 for a missing attribute too, so the raw text decides whether the item has
        // a rectangle.
        if (!readsAsInteger(item.attribute("x").value())) continue;
        r->rect = system::Rect{static_cast<double>(item.attribute("x").as_int()),
                               static_cast<double>(item.attribute("y").as_int()),
                               static_cast<double>(item.attribute("w").as_int()),
                               static_cast<double>(item.attribute("h").as_int())};
        r->midX = item.attribute("mx").as_int();
        r->midY = item.attribute("my").as_int();
    }
}

void Reest::initTextureRectangleData() {
    for (const auto& slot : items) {
        if (!slot) continue;
        GreestRecord& r = *slot;
        // Cleared first, so that a name that no longer resolves does not keep its earlier result.
        r.c.emplace<std::monostate>();
        std::optional<platform::PictureBounds> bounds;
        if (!r.className.empty() && r.className != NO_IMAGE && resolver.pictureBounds) {
            // className itself keeps its spelling, which is what toXML writes.
            const std::string name = resolvedName(r.className);
            bounds = resolver.pictureBounds(name);
            if (bounds) r.c = Picture{name};
        }
        // A rectangle that is already there, such as one read from the file, is left alone.
        if (bounds && !r.rect) {
            // 0.9 of the size rounded up to a power of two; centred when the picture reaches well left or up.
            const double w = system::getNextPowerOfTwo(system::Value::numberToInt(0.9 * bounds->width));
            const double h = system::getNextPowerOfTwo(system::Value::numberToInt(0.9 * bounds->height));
            // A picture 100 wide gives 90 and so w = 128; with its left edge at -50, below -12.8,
            // the area starts at -64, but with -5 it starts at 0. The vertical side is decided
            // separately.
            r.rect = system::Rect{bounds->x < -0.1 * w ? -w / 2 : 0, bounds->y < -0.1 * h ? -h / 2 : 0, w, h};
            r.midX = 0;
            r.midY = 0;
        }
        // When several names resolve to the same resource, the highest ID wins, because items is
        // walked in ascending order.
        if (r.resolved()) IDsClass[r.c] = static_cast<int>(r.id);
    }
}

void Reest::initClassesData() {
    for (const auto& slot : items) {
        if (!slot) continue;
        GreestRecord& r = *slot;
        const std::string name = resolvedName(r.className);
        r.c.emplace<std::monostate>();
        // A class is tried first, so a sound of the same name is not reached.
        if (const system::ClassInfo* cls = resolver.classInfo ? resolver.classInfo(name) : nullptr)
            r.c = cls;
        else if (resolver.soundExists && resolver.soundExists(name))
            r.c = Sound{name};
        if (r.resolved()) IDsClass[r.c] = static_cast<int>(r.id);
    }
}

}  // namespace engine::reest
