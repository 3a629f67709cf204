#pragma once
// A registry: small integer IDs for named resources (pictures, classes, sounds) and back.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/reest/GreestRecord.h"
#include "platform/Platform.h"

namespace engine::reest {

class Reest {
public:
    // How names find their resources. An empty function resolves nothing.
    struct Resolver {
        std::function<std::optional<platform::PictureBounds>(const std::string&)> pictureBounds;
        std::function<const system::ClassInfo*(const std::string&)> classInfo;
        std::function<bool(const std::string&)> soundExists;

        // The host's pictures, the class registry, and the game's sounds.
        static Resolver game();
    };

    // Registry IDs reach array sizes, so an ID from a file is bounded.
    static constexpr int MAX_ID = 0xFFFF;

    Reest();

    // ---- lookups

    // Null for an ID without record.
    const GreestRecord* getItemByID(int id) const;
    // Throws std::runtime_error for a name that is not registered.
    const GreestRecord& getItemByClassName(const std::string& name) const;
    // 0 for a name that is not registered.
    int getIdByClassName(const std::string& name) const;
    // 0 for a resource that no record resolved to.
    int getIdByClass(const Resource& c) const;

    // ---- filling

    // Registers name under id, or under latestID when id is negative; a registered name keeps its ID.
    // Throws std::runtime_error for an ID above MAX_ID.
    int add(const std::string& name, int id = -1);
    // Reads a registry file (root `item`, one child `item` per record; `prefixes` on the root sets
    // MT::prefixes). Throws std::runtime_error for malformed XML or an ID above MAX_ID.
    void fromXML(const std::string& xmlText);
    // Resolves every record as a picture and gives the resolved ones without rectangle one from the bounds.
    void initTextureRectangleData();
    // Resolves every record as a class of the system, else as a sound.
    void initClassesData();

    // ---- state

    // Records by ID; slots without record are null.
    std::vector<std::unique_ptr<GreestRecord>> items;
    std::map<std::string, int> IDs;
    std::map<Resource, int> IDsClass;
    // One above the highest ID seen.
    int latestID = 1;

    Resolver resolver = Resolver::game();

private:
    // The record under an ID that add handed out.
    GreestRecord* record(int id);
};

}  // namespace engine::reest
