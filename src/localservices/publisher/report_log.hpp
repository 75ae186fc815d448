#pragma once

#include <filesystem>
#include <string_view>

#include "base/state_file.hpp"
#include "localservices/service.hpp"

namespace localservices {

/// The reports that one of the publisher's servers has received, newest last, in a file of the data folder,
/// so that a person or a test can see what arrived. Only the latest few hundred are kept, and no more than
/// `kMostBytes` of them; a report larger than `kLongestReport` is refused.
class ReportLog {
public:
    static constexpr std::size_t kLongestReport = std::size_t{16} << 10;
    static constexpr std::size_t kMostBytes = std::size_t{1} << 20;

    explicit ReportLog(std::filesystem::path file) : state_(std::move(file)) {}

    /// Keeps the request's path and fields, and answers `Ok`, `TooLarge`, or `ServerError` when the file
    /// could not be written.
    Status Keep(const Request& request);
    /// The refusal that goes with a status other than `Ok`.
    static Response Refuse(Status status);
    /// What was kept, oldest first: objects with `path` and `fields`.
    Json GetReports();

private:
    base::StateFile state_;
};

}  // namespace localservices
