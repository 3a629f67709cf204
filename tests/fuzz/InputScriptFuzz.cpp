// Feeds arbitrary text to the input-script reader; what it accepts is in frame order and in range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/InputScript.h"
#include "platform/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using platform::ScriptAction;
    platform::InputScript script;
    try {
        script = platform::InputScript::parse(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const std::invalid_argument&) {
        // A refusal by std::invalid_argument is a normal outcome; another exception escapes and
        // counts as a crash.
        return 0;
    }
    // Starting at 1 also catches a first frame of 0 or less. Equal frames pass, so several actions
    // may share one.
    long previous = 1;
    for (const ScriptAction& action : script.actions()) {
        if (action.frame < previous) abort();
        previous = action.frame;
        // An empty problem text means the size is acceptable.
        if (action.kind == ScriptAction::Kind::Resize && !platform::screenSizeProblem(action.width, action.height).empty())
            abort();
        // isfinite turns down NaN as well as both infinities.
        if (action.kind == ScriptAction::Kind::Input && (!std::isfinite(action.input.x) || !std::isfinite(action.input.y)))
            abort();
    }
    return 0;
}
