/*
 * Puts an exception's run-time type and its message on one line for the virtual `WriteLine`.
 */
#include "engine/core/logging/logger.hpp"

#include <fmt/format.h>

#include "engine/core/type_name.hpp"

namespace engine {

void Logger::WriteException(const std::exception& exception) {
    WriteLine(fmt::format("{}: {}", GetTypeName(typeid(exception)), exception.what()));
}

}  // namespace engine
