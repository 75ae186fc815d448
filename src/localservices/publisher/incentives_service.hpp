#pragma once

#include "base/state_file.hpp"
#include "localservices/local_services.hpp"
#include "localservices/publisher/report_log.hpp"

namespace localservices {

/// The incentives server: one incentive, from this game to a test game, whose state it keeps for each
/// advertising id. It answers the configuration, the four dialog pages, and the status links of those pages:
///
/// - `GET /incentives/1.0/config/<device>/<library>/<game>/<advertising id>`
/// - `GET /incentives/1.0/<dialog>/<language>/<size>/<id>/<id>/<group>`, a page whose link moves the
///   incentive on
/// - `GET /incentives/1.0/status/<pending|criteriaMet|awarded>/<advertising id>`, answered `{"status"}`
class IncentivesService final : public Service {
public:
    static constexpr const char* kHost = "incentives.localhost";

    explicit IncentivesService(const Folders& folders);
    Response Handle(const Request& request) override;

private:
    Response AnswerConfig(const std::string& advertisingId);
    Response AnswerStatus(const std::string& event, const std::string& advertisingId);
    static Response AnswerDialog(std::string_view dialog);

    base::StateFile state_;
    ReportLog log_;
};

}  // namespace localservices
