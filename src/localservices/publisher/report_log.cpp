/*
 * Turns each request into a JSON object of path and fields and appends it to a list in the state
 * file, which is trimmed by count and then by size before it is saved. `Keep` reports the outcome
 * as a status, and `Refuse` turns any status but `Ok` into the answer.
 */
#include "localservices/publisher/report_log.hpp"

#include <nlohmann/json.hpp>

#include "base/log.hpp"

namespace localservices {
namespace {

constexpr std::size_t kReportsKept = 300;
constexpr const char* kTable = "received";
constexpr const char* kList = "reports";

}  // namespace

Status ReportLog::Keep(const Request& request) {
    Json fields = Json::object();
    for (const auto& [name, value] : request.fields) fields[name] = value;
    Json report = {{"path", request.path}, {"fields", std::move(fields)}};
    // Measured as dumped text before the list is touched, so a refused report pushes no older one
    // out.
    if (DumpJson(report).size() > kLongestReport) {
        LogWarning("A report to {} was refused: it is too large", request.host);
        return Status::TooLarge;
    }

    Json& table = state_.GetTable(kTable);
    Json& reports = table[kList];
    if (!reports.is_array()) reports = Json::array();
    reports.push_back(std::move(report));
    if (reports.size() > kReportsKept) reports.erase(reports.begin());
    // The newest that fit.
    std::size_t bytes = 0;
    // Walks back from the newest, counting one byte more for each comma. Of reports at the full
    // 16384 bytes 63 fit, since 64 * 16385 = 1048640 exceeds 1048576. The report just added is
    // within its own limit, so it stays.
    auto oldestKept = reports.end();
    while (oldestKept != reports.begin() &&
           (bytes += DumpJson(*std::prev(oldestKept)).size() + 1) <= kMostBytes)
        --oldestKept;
    reports.erase(reports.begin(), oldestKept);

    if (state_.TrySave()) return Status::Ok;
    LogWarning("A report to {} could not be kept", request.host);
    return Status::ServerError;
}

Response ReportLog::Refuse(Status status) {
    return Response::Refuse(
        status, status == Status::TooLarge ? "the report is too large" : "the report was not kept");
}

Json ReportLog::GetReports() {
    // A missing list comes out of `[]` as null, hence the array test.
    const Json& reports = state_.GetTable(kTable)[kList];
    return reports.is_array() ? reports : Json::array();
}

}  // namespace localservices
