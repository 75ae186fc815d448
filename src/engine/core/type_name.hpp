#pragma once

#include <string>
#include <typeindex>

namespace engine {

/// A type's name as the source spells it, with its namespace.
std::string GetTypeName(std::type_index type);

}  // namespace engine
