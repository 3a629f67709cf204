#pragma once
// The text of a store file.
//
// The file holds one object; each member is {"k": kind, "v": value} with the kinds
// "i" (int32), "n" (Number), "b" (bool) and "s" (text), so a value reads back with the kind
// it was written with. Non-finite Numbers are written as the texts "nan", "inf" and "-inf".

#include <map>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace platform {

class JsonFileStoreFormat {
public:
    struct Decoded {
        std::map<std::string, StoredValue> entries;
        // One line per entry, or stretch of text, that did not read.
        std::vector<std::string> dropped;
        // The text was a store in every part (the file can stay as it is).
        bool whole = false;
    };

    static std::string encode(const std::map<std::string, StoredValue>& entries);
    // Keeps every entry that reads. Text that is not JSON is read tolerantly: trailing commas are
    // skipped, the literals NaN, Infinity and -Infinity read as Numbers, and a damaged member costs
    // only itself.
    static Decoded decode(const std::string& text);
};

}  // namespace platform
