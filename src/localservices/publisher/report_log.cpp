#include "localservices/publisher/report_log.hpp"

#include <nlohmann/json.hpp>

#include "base/log.hpp"

namespace localservices {
namespace {

constexpr std::size_t kReportsKept = 300;
constexpr const char* kTable = "received";
constexpr const char* kList = "reports";

}  // namespace

bool ReportLog::Keep(const Request& request) {
    Json& table = state_.GetTable(kTable);
    Json& reports = table[kList];
    if (!reports.is_array()) reports = Json::array();
    Json fields = Json::object();
    for (const auto& [name, value] : request.fields) fields[name] = value;
    reports.push_back({{"path", request.path}, {"fields", std::move(fields)}});
    if (reports.size() > kReportsKept) reports.erase(reports.begin());
    if (state_.TrySave()) return true;
    LogWarning("A report to {} could not be kept", request.host);
    return false;
}

Json ReportLog::GetReports() {
    const Json& reports = state_.GetTable(kTable)[kList];
    return reports.is_array() ? reports : Json::array();
}

}  // namespace localservices
