/*
 * Keeps shader programs by key for sprites to share, and shuts them all down before letting go of
 * them.
 */
#include "publisher/bubblegui/gl/shader_program_manager.hpp"

namespace bubblegui {

std::shared_ptr<ShaderProgram> ShaderProgramManager::ProgramForKey(std::string_view key) const {
    if (key.empty()) return nullptr;
    const auto found = programs_.find(key);
    return found == programs_.end() ? nullptr : found->second;
}

void ShaderProgramManager::AddProgram(std::shared_ptr<ShaderProgram> program, const std::string& key) {
    if (!program || key.empty()) return;
    programs_[key] = std::move(program);
}

void ShaderProgramManager::RemoveAllPrograms() {
    // Shutdown must come before clear, since clearing alone would leave alive the programs that
    // sprites still hold.
    for (auto& [key, program] : programs_) program->Shutdown();
    programs_.clear();
}

}  // namespace bubblegui
