#pragma once

#include <filesystem>
#include <memory>

#include "base/time_span.hpp"
#include "framework/content/asset.hpp"
#include "framework/prelude.hpp"

namespace framework {

/// A piece of music that MediaPlayer streams from its file.
class Song : public Asset {
public:
    static constexpr const char* kFileSuffix = ".ogg";

    /// Throws ContentLoadError.
    explicit Song(std::filesystem::path file);
    static std::shared_ptr<Song> FromFile(const std::filesystem::path& file);

    const std::filesystem::path& GetFile() const { return file_; }
    TimeSpan GetDuration() const { return duration_; }

    /// A song holds no samples.
    void Dispose() override {}

private:
    std::filesystem::path file_;
    TimeSpan duration_;
};

}  // namespace framework
