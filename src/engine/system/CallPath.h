#pragma once
// Call paths: how data names an action or a value, as parts leading from "this" or a class through
// members and named children.

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/system/Value.h"

namespace engine::system {

class Reflected;

// Separates the parts of a path (the record separator).
constexpr char PATH_SEPARATOR = '\x1e';
// The separator as data files write it: the symbol for the record separator, U+241E "␞", since XML 1.0
// forbids the separator itself, even as "&#30;" (which the library still reads).
constexpr std::string_view PATH_SEPARATOR_SYMBOL = "\xE2\x90\x9E";

// The text of a data file's attribute with each separator symbol read as the separator.
std::string withPathSeparators(std::string_view fileText);

// The path text of the given parts, as the data writes it.
std::string joinPath(std::initializer_list<std::string_view> parts);

// Walks the path for object and invokes the first function met: without argument when it is the last
// part, else with the next part as text. Gives that function's result, or none when the walk meets no
// function or fails; a failure goes to the debug output.
Value call(const std::string& path, Reflected* object);

// Walks the path the same way but invokes nothing: the first function met (bound to its object), else
// the value the path leads to; none, silently, when the walk fails.
Value getObjectByName(const std::string& path, Reflected* object);

}  // namespace engine::system
