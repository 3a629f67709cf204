/*
 * Resolves separator-joined paths against objects and registered classes. call and getObjectByName
 * both run walk, which keeps one current value and replaces it part by part, through child for a
 * part starting with $ and through member otherwise, until a function turns up, the parts run out
 * or the value is no longer truthy. The helpers throw on a step that cannot be taken, and both
 * entry points catch that and return none.
 */
#include "engine/system/CallPath.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/MDisplayObjectContainer.h"
#include "engine/MEngine.h"
#include "engine/system/ClassInfo.h"
#include "engine/system/ClassRegistry.h"
#include "engine/system/Reflected.h"

namespace engine::system {

namespace {

enum class Mode { Invoke, Find };

// Cuts the first part off rest; more tells whether another part follows it.
std::string_view takePart(std::string_view& rest, bool& more) {
    // For a, separator, b this returns a, sets more and leaves b in rest. A trailing separator
    // still sets more, so one empty part follows.
    const size_t cut = rest.find(PATH_SEPARATOR);
    const std::string_view part = rest.substr(0, cut);
    more = cut != std::string_view::npos;
    rest = more ? rest.substr(cut + 1) : std::string_view();
    return part;
}

// A null object means "nothing there", like none.
Value present(Value v) {
    if (v.kind() == Value::Kind::Object && !v.toObject()) return Value();
    return v;
}

Value member(const Value& current, std::string_view name) {
    if (Reflected* object = current.toObject()) {
        const ClassInfo* cls = ClassRegistry::of(*object);
        if (!cls) throw std::runtime_error("an object of an unregistered class has no member " + std::string(name));
        // Fields are looked up before methods, so a field hides a method of the same name.
        if (const FieldInfo* f = cls->field(name)) return f->get(*object);
        if (const MethodInfo* m = cls->method(name)) return Value(BoundFunction{object, m});
        throw std::runtime_error(cls->name() + " has no member " + std::string(name));
    }
    if (const ClassInfo* cls = current.toClass()) {
        if (const StaticFieldInfo* f = cls->staticField(name)) return f->get();
        if (const MethodInfo* m = cls->staticMethod(name)) return Value(BoundFunction{nullptr, m});
        throw std::runtime_error(cls->name() + " has no static member " + std::string(name));
    }
    throw std::runtime_error("the value " + current.toText() + " has no member " + std::string(name));
}

Value child(const Value& current, std::string_view name) {
    const auto* box = dynamic_cast<const MDisplayObjectContainer*>(current.toObject());
    if (!box) throw std::runtime_error("$" + std::string(name) + " asked of something that is not a container");
    return Value(static_cast<Reflected*>(box->getChildrenByName(name)));
}

Value walk(std::string_view path, Reflected* object, Mode mode) {
    bool more = false;
    const std::string_view start = takePart(path, more);
    Value current;
    if (start == "this")
        current = Value(object);
    else if (const ClassInfo* cls = ClassRegistry::find(start))
        current = Value(cls);
    // A start that is neither "this" nor a registered class leaves current as none, so the loop is
    // skipped and nothing is thrown.
    current = present(current);

    // With this/door/open/5, where open is a method, door becomes current, open gives a bound
    // function and invoke receives the text 5. Parts after the argument are not read.
    while (current.truthy() && more) {
        const std::string_view part = takePart(path, more);
        current = present(part.starts_with('$') ? child(current, part.substr(1)) : member(current, part));
        const BoundFunction* fn = current.toFunction();
        if (!fn || !fn->method) continue;
        if (mode == Mode::Find) return current;
        if (!more) return fn->invoke(nullptr);
        const std::string arg(takePart(path, more));
        return fn->invoke(&arg);
    }
    return mode == Mode::Find ? current : Value();
}

std::string shown(const std::string& path) {
    std::string text = path;
    // The separator is a control character, so debug text shows a slash in its place.
    std::replace(text.begin(), text.end(), PATH_SEPARATOR, '/');
    return text;
}

}  // namespace

std::string withPathSeparators(std::string_view fileText) {
    std::string text;
    text.reserve(fileText.size());
    for (size_t at = 0; at < fileText.size();) {
        // In this␞x the symbol starts at byte 4: "this" is appended, then the separator, and the
        // search resumes at byte 7. Without a further symbol the rest is appended whole.
        const size_t symbol = fileText.find(PATH_SEPARATOR_SYMBOL, at);
        text.append(fileText.substr(at, symbol - at));
        if (symbol == std::string_view::npos) break;
        text += PATH_SEPARATOR;
        at = symbol + PATH_SEPARATOR_SYMBOL.size();
    }
    return text;
}

std::string joinPath(std::initializer_list<std::string_view> parts) {
    std::string path;
    bool first = true;
    for (std::string_view part : parts) {
        // The flag decides rather than path being empty, so an empty first part still gets its
        // separator.
        if (!first) path += PATH_SEPARATOR;
        first = false;
        path += part;
    }
    return path;
}

Value call(const std::string& path, Reflected* object) {
    try {
        // Exceptions from the invoked function itself are caught here too, not just those of the
        // walk.
        return walk(path, object, Mode::Invoke);
    } catch (const std::exception& e) {
        MEngine::debugOut("Call error: " + shown(path) + ": " + e.what());
    } catch (...) {
        MEngine::debugOut("Call error: " + shown(path) + ": unknown error");
    }
    return Value();
}

Value getObjectByName(const std::string& path, Reflected* object) {
    try {
        return walk(path, object, Mode::Find);
    } catch (...) {
        return Value();
    }
}

}  // namespace engine::system
