// Feeds arbitrary bytes to the text-table parser and checks what every parsed entry must look like.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/system/MLocale.h"

using engine::system::MLocale;

namespace {

// Traps in every build, where an assert would vanish under NDEBUG.
void require(bool condition) {
    if (!condition) __builtin_trap();
}

// Leans on trim itself, so trimming twice is checked separately at the end.
bool isTrimmed(const std::string& text) { return MLocale::trim(text) == text; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const MLocale::Block& block : MLocale::parse(text)) {
        require(isTrimmed(block.key));
        // Checked one way only: a block with DISABLED_KEY need not be disabled.
        require(!block.disabled || block.key == MLocale::DISABLED_KEY);
        for (const auto& [key, value] : block.texts) {
            require(!key.empty() && isTrimmed(key) && isTrimmed(value));
            require(key.find_first_of("#\n\r") == std::string::npos);
            // Unlike a key, a value may contain a line feed.
            require(value.find_first_of("#\r") == std::string::npos);
        }
    }
    const std::string once = MLocale::trim(text);
    require(MLocale::trim(once) == once);
    // The result is not compared; only a crash or an escaping exception fails here.
    MLocale::fill(once, "1,000");
    return 0;
}
