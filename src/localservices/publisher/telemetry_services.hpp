#pragma once

#include "localservices/local_services.hpp"
#include "localservices/publisher/report_log.hpp"

// The servers that the offers library reports to. Each keeps what it received in `<state>/reports/`.
namespace localservices {

/// Collects analytics hits: URL-encoded POSTs to `/collect` that name their property, client and hit type.
class AnalyticsCollectionService final : public Service {
public:
    static constexpr const char* kHost = "analytics.localhost";

    explicit AnalyticsCollectionService(const Folders& folders);
    Response Handle(const Request& request) override;

private:
    ReportLog log_;
};

/// Counts the store and outside links that players opened from offers: `GET /analytics/affiliate.php`.
class AffiliateService final : public Service {
public:
    static constexpr const char* kHost = "affiliate.localhost";

    explicit AffiliateService(const Folders& folders);
    Response Handle(const Request& request) override;

private:
    ReportLog log_;
};

/// The conversion tracker under `/tracker/conversionTracker/api-2_0/`. A `storeEvent` remembers which game
/// sent a device to another's store page; that game's `startEvent` from the same device is then answered
/// with the source, and any other start with the tracking id alone. Only the newest few hundred referrals are
/// remembered, within as many bytes as a file of reports.
class ConversionTrackerService final : public Service {
public:
    static constexpr const char* kHost = "conversions.localhost";

    explicit ConversionTrackerService(const Folders& folders);
    Response Handle(const Request& request) override;

private:
    ReportLog log_;
    base::StateFile referrals_;
};

}  // namespace localservices
