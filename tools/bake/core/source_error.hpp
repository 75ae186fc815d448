#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace bake {

/// A place in a source file. Line 0 stands for the file as a whole.
struct SourceLocation {
    std::filesystem::path file{};
    int line = 0;

    /// "file:line", the form that editors jump to.
    std::string ToString() const {
        return line > 0 ? file.string() + ":" + std::to_string(line) : file.string();
    }
};

/// A mistake in a source, reported with the place to mend.
class SourceError : public std::runtime_error {
public:
    SourceError(const SourceLocation& where, const std::string& message)
        : std::runtime_error(where.file.empty() ? message : where.ToString() + ": " + message) {}
};

/// Runs `work` and gives any error without a place of its own the place that `locate` returns.
template <class Locate, class Work>
auto Blaming(const Locate& locate, const Work& work) {
    try {
        return work();
    } catch (const SourceError&) {
        throw;
    } catch (const std::exception& error) {
        throw SourceError(locate(), error.what());
    }
}

}  // namespace bake
