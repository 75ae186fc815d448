#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// A service was registered under a type that already has one.
class ServiceRegistryException : public std::runtime_error {
public:
    explicit ServiceRegistryException(const std::string& message = {}) : std::runtime_error(message) {}
};

/// A name was registered twice. The message is the name.
class DuplicateKeyException : public std::runtime_error {
public:
    explicit DuplicateKeyException(const std::string& message = {}) : std::runtime_error(message) {}
};

/// A shape was given too few points, or an index outside it.
class InvalidGeometryException : public std::runtime_error {
public:
    explicit InvalidGeometryException(const std::string& message = {}) : std::runtime_error(message) {}
};

}  // namespace engine
