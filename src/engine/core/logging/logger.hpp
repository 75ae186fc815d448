#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "engine/prelude.hpp"

namespace engine {

/// Something that takes lines of diagnostic text.
class Logger {
public:
    virtual ~Logger() = default;

    /// What is put in front of every line.
    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    /// Whether lines are also copied to the console.
    bool GetConsoleEcho() const { return consoleEcho_; }
    void SetConsoleEcho(bool echo) { consoleEcho_ = echo; }

    virtual void WriteLine(std::string_view message) = 0;

    virtual void WriteIf(bool condition, std::string_view message) {
        if (condition) WriteLine(message);
    }

    /// Writes an object's text form.
    template <class T>
    void Write(const T& value) {
        WriteLine(value.ToString());
    }

    /// Writes an exception's type and message.
    void WriteException(const std::exception& exception);

private:
    std::string name_;
    bool consoleEcho_ = false;
};

}  // namespace engine
