#pragma once
// Declares a class's data-facing members in one block: b.field("x", &T::x); b.method("remove", &T::remove);

#include <optional>
#include <string>
#include <tuple>
#include <type_traits>

#include "engine/system/ClassInfo.h"
#include "engine/system/Reflected.h"

namespace engine::system {

// The parameter types of a function pointer, a member function or a lambda.
template <class F>
struct Parameters : Parameters<decltype(&F::operator())> {};
template <class R, class... A>
struct Parameters<R (*)(A...)> {
    using Types = std::tuple<std::decay_t<A>...>;
};
template <class C, class R, class... A>
struct Parameters<R (C::*)(A...)> {
    using Types = std::tuple<std::decay_t<A>...>;
};
template <class C, class R, class... A>
struct Parameters<R (C::*)(A...) const> {
    using Types = std::tuple<std::decay_t<A>...>;
};

template <class A>
struct IsOptional : std::false_type {};
template <class A>
struct IsOptional<std::optional<A>> : std::true_type {};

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

    // A member function taking nothing, or one Number, int or text: the call path's text argument converts
    // through Value (see argument()).
    template <class R, class... A>
    ClassBuilder& method(const std::string& name, R (T::*fn)(A...)) {
        info_.addMethod(MethodInfo{name, [fn](Reflected* o, const std::string* arg) {
                                       return call<Parameters<R (T::*)(A...)>>(
                                           [&](auto&&... a) { return (self(*o).*fn)(a...); }, arg);
                                   }});
        return *this;
    }

    ClassBuilder& staticField(const std::string& name, std::function<Value()> get,
                              std::function<void(const Value&)> set = {}) {
        if (!set) set = [](const Value&) {};
        info_.addStaticField(StaticFieldInfo{name, std::move(get), std::move(set)});
        return *this;
    }

    // A function or lambda taking nothing, one Number, int or text (converted as for method), one of those as an
    // optional (empty when the path passes none), or the raw text argument as a pointer (null then).
    template <class Fn>
    ClassBuilder& staticMethod(const std::string& name, Fn fn) {
        info_.addStaticMethod(
            MethodInfo{name, [fn](Reflected*, const std::string* arg) { return call<Parameters<Fn>>(fn, arg); }});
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

    // The call path's argument as the parameter type, through Value: "1e3" is 1000, "12abc" is NaN as a Number
    // and 0 as an int; no argument reads as the empty text, which is 0.
    template <class A>
    static A argument(const std::string* arg) {
        const Value v(arg ? *arg : std::string());
        if constexpr (std::is_same_v<A, double>) return v.toNumber();
        else if constexpr (std::is_same_v<A, int32_t>) return v.toInt();
        else {
            static_assert(std::is_same_v<A, std::string>, "a bound function takes a Number, an int or a text");
            return v.toText();
        }
    }

    template <class P, class Fn>
    static Value call(Fn&& fn, const std::string* arg) {
        using Types = typename P::Types;
        static_assert(std::tuple_size_v<Types> <= 1, "a bound function takes at most one argument");
        if constexpr (std::tuple_size_v<Types> == 0) {
            return result([&] { return fn(); });
        } else {
            using A = std::tuple_element_t<0, Types>;
            if constexpr (std::is_same_v<A, const std::string*>) return result([&] { return fn(arg); });
            else if constexpr (IsOptional<A>::value)
                return result([&] { return fn(arg ? A(argument<typename A::value_type>(arg)) : A()); });
            else return result([&] { return fn(argument<A>(arg)); });
        }
    }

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
