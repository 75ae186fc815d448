#pragma once

#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/logging/logger.hpp"

namespace engine {

/// What all `TypeLogger`s share: it tags each line with a type's name and passes it to the shared output.
class TaggedLogger : public Logger {
public:
    /// "[Scheduler] " and "[engine::Scheduler] ". The logger's name starts as the short one.
    const std::string& GetShortTag() const { return shortTag_; }

    void WriteLine(std::string_view message) override;
    /// A diagnostic: the line goes with the game's own log lines and never to the console.
    void WriteIf(bool condition, std::string_view message) override;

protected:
    explicit TaggedLogger(std::type_index owner);

private:
    std::string shortTag_;
    std::string fullTag_;
};

/// The logger of one class: `StaticRegistry::GetLogger<TypeLogger<Wallet>>()`.
template <class Owner>
class TypeLogger final : public TaggedLogger {
public:
    TypeLogger() : TaggedLogger(typeid(Owner)) {}
};

}  // namespace engine
