#pragma once
// Declares a class's data-facing members in one block: b.field("x", &T::x); b.method("remove", &T::remove);

#include <string>
#include <type_traits>

#include "engine/system/ClassInfo.h"
#include "engine/system/Reflected.h"

namespace engine::system {

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    // A data field: Number, int, bool, text or rectangle. An int field truncates Numbers toward zero.
    template <class F>
    ClassBuilder& field(const std::string& name, F T::*member) {
        info_.addField(FieldInfo{name, [member](Reflected& o) { return Value(self(o).*member); },
                                 [member](Reflected& o, const Value& v) { assign(self(o).*member, v); }, {}});
        return *this;
    }

    // A field backed by a getter and a setter.
    template <class Get, class Set>
    ClassBuilder& property(const std::string& name, Get get, Set set) {
        info_.addField(FieldInfo{name, [get](Reflected& o) { return Value(get(self(o))); },
                                 [set](Reflected& o, const Value& v) { set(self(o), v); }, {}});
        return *this;
    }

    // A read-only reference to another object (parent, currentScene-like members).
    template <class Get>
    ClassBuilder& reference(const std::string& name, Get get) {
        info_.addField(FieldInfo{name, [get](Reflected& o) { return Value(static_cast<Reflected*>(get(self(o)))); },
                                 [name](Reflected&, const Value&) {}, {}});
        return *this;
    }

    // A named slot: holds the child whose name equals the slot's name.
    template <class U>
    ClassBuilder& slot(const std::string& name, U* T::*member) {
        info_.addField(FieldInfo{
            name, [member](Reflected& o) { return Value(static_cast<Reflected*>(self(o).*member)); },
            [member](Reflected& o, const Value& v) { self(o).*member = dynamic_cast<U*>(v.toObject()); },
            [](Reflected* r) { return r == nullptr || dynamic_cast<U*>(r) != nullptr; }});
        return *this;
    }

    template <class R>
    ClassBuilder& method(const std::string& name, R (T::*fn)()) {
        info_.addMethod(MethodInfo{name, [fn](Reflected* o, const std::string*) {
                                       return result([&] { return (self(*o).*fn)(); });
                                   }});
        return *this;
    }

    // One text argument; the empty text when the path passes none.
    template <class R>
    ClassBuilder& method(const std::string& name, R (T::*fn)(const std::string&)) {
        info_.addMethod(MethodInfo{name, [fn](Reflected* o, const std::string* arg) {
                                       const std::string a = arg ? *arg : std::string();
                                       return result([&] { return (self(*o).*fn)(a); });
                                   }});
        return *this;
    }

    ClassBuilder& staticField(const std::string& name, std::function<Value()> get,
                              std::function<void(const Value&)> set = {}) {
        if (!set) set = [](const Value&) {};
        info_.addStaticField(StaticFieldInfo{name, std::move(get), std::move(set)});
        return *this;
    }

    // fn receives the optional text argument (null when none).
    ClassBuilder& staticMethod(const std::string& name, std::function<Value(const std::string*)> fn) {
        info_.addStaticMethod(MethodInfo{name, [fn](Reflected*, const std::string* arg) { return fn(arg); }});
        return *this;
    }

    // A static function that takes nothing and returns nothing.
    ClassBuilder& staticMethod(const std::string& name, void (*fn)()) {
        info_.addStaticMethod(MethodInfo{name, [fn](Reflected*, const std::string*) {
                                             fn();
                                             return Value();
                                         }});
        return *this;
    }

    ClassInfo& info() { return info_; }

private:
    static T& self(Reflected& o) { return static_cast<T&>(o); }

    template <class Fn>
    static Value result(Fn fn) {
        if constexpr (std::is_void_v<decltype(fn())>) {
            fn();
            return Value();
        } else {
            return Value(fn());
        }
    }

    static void assign(double& f, const Value& v) { f = v.toNumber(); }
    static void assign(int32_t& f, const Value& v) { f = v.toInt(); }
    static void assign(bool& f, const Value& v) { f = v.toBool(); }
    static void assign(std::string& f, const Value& v) { f = v.toText(); }
    static void assign(Rect& f, const Value& v) { f = v.toRect(); }

    ClassInfo& info_;
};

}  // namespace engine::system
