#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/data_folder.hpp"
#include "base/files.hpp"
#include "base/log.hpp"
#include "base/subscription.hpp"

namespace fuzz {

/// The input as the bytes of a file or a reply.
inline std::string_view AsBytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// What every target needs once per process: a data folder of its own, removed at the end, and a log that
/// is dropped, since damaged input is logged on nearly every run.
class Session {
public:
    static Session& Get() {
        static Session session;
        return session;
    }

    const std::filesystem::path& GetFolder() const { return folder_; }

    /// Puts the input into a file of the data folder, in place of the last one.
    std::filesystem::path Write(std::string_view name, std::string_view bytes) const {
        std::filesystem::path path = folder_ / name;
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
        return path;
    }

private:
    Session() : folder_(base::CreateTemporaryFolder("brellivantor-fuzz")) {
        base::DataFolder::Set(folder_);
        quiet_ = base::AddLogSink([](base::LogLevel, std::string_view) {});
    }
    ~Session() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::filesystem::path folder_;
    base::Subscription quiet_;
};

}  // namespace fuzz
