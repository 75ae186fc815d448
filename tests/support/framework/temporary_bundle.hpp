#pragma once

#include <filesystem>
#include <string_view>

#include "base/time_span.hpp"
#include "framework/graphics/image.hpp"
#include "support/base/temporary_folder.hpp"

namespace support {

/// An empty bundle that takes the real one's place for as long as it lives. Paths are relative to it.
class TemporaryBundle {
public:
    TemporaryBundle();
    ~TemporaryBundle();

    const std::filesystem::path& GetPath() const { return folder_.GetPath(); }

    void Write(const std::filesystem::path& path, std::string_view bytes) const;
    void WriteImage(const std::filesystem::path& path, const framework::Image& image) const;
    /// A sound effect (.wav) or a song (.ogg).
    void WriteTone(const std::filesystem::path& path, base::TimeSpan duration) const;

private:
    TemporaryFolder folder_;
    std::filesystem::path previousRoot_;
};

}  // namespace support
