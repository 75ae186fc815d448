#pragma once

#include <filesystem>
#include <string_view>

#include "base/state_file.hpp"
#include "localservices/service.hpp"

namespace localservices {

/// The reports that one of the publisher's servers has received, newest last, in a file of the data folder,
/// so that a person or a test can see what arrived. Only the latest few hundred are kept.
class ReportLog {
public:
    explicit ReportLog(std::filesystem::path file) : state_(std::move(file)) {}

    /// Keeps the request's path and fields, and says whether it could.
    bool Keep(const Request& request);
    /// What was kept, oldest first: objects with `path` and `fields`.
    Json GetReports();

private:
    base::StateFile state_;
};

}  // namespace localservices
