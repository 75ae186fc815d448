#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/strings.hpp"
#include "publisher/bubblegui/gl/shader_program.hpp"

namespace bubblegui {

/// The programs of one GUI by key, so that a program is built once and shared by every sprite that names it.
/// Emptying the cache deletes the programs' GL objects even while sprites still hold them; those sprites then
/// draw nothing.
class ShaderProgramManager {
public:
    ShaderProgramManager() = default;
    ShaderProgramManager(const ShaderProgramManager&) = delete;
    ShaderProgramManager& operator=(const ShaderProgramManager&) = delete;
    ~ShaderProgramManager() { RemoveAllPrograms(); }

    /// Null for an empty or unknown key.
    std::shared_ptr<ShaderProgram> ProgramForKey(std::string_view key) const;
    /// Replaces what the key held; ignored for a null program or an empty key.
    void AddProgram(std::shared_ptr<ShaderProgram> program, const std::string& key);
    void RemoveAllPrograms();
    int GetCount() const { return static_cast<int>(programs_.size()); }

private:
    StringMap<std::shared_ptr<ShaderProgram>> programs_;
};

}  // namespace bubblegui
