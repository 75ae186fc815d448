/*
 * Demangles the run-time name through the C++ ABI and falls back to the mangled one on failure.
 */
#include "engine/core/type_name.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string GetTypeName(std::type_index type) {
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
    return name ? name.get() : type.name();
}

}  // namespace engine
