#pragma once

#include <memory>

#include "base/event.hpp"
#include "publisher/offers/net/client_factory.hpp"
#include "publisher/offers/terms/compliance_level.hpp"
#include "publisher/offers/terms/terms_server_data.hpp"

namespace offers {

/// How long a terms configuration is good for.
inline constexpr TimeSpan kTermsCheckInterval = TimeSpan::FromDays(14);

/// Downloads the terms configuration. Destroying it cancels the download.
class TermsHTTP {
public:
    TermsHTTP(std::shared_ptr<DataStore> store, bool preCoppa, ComplianceLevel level,
              const HttpFields& additionalHeaders);

    Event<const TermsServerData&> Updated;
    /// The request failed. A reply that holds no configuration raises neither event.
    Event<> DownloadFailed;

    void DownloadLatestTerms();
    void CancelAllOutstandingRequests() { clientFactory_->CancelAllOutstandingRequests(); }
    void ClearData() { clientFactory_->ClearAllClientCaches(); }

private:
    std::string BuildPath() const;
    void OnReply(const HttpResponse& response);

    bool preCoppa_;
    ComplianceLevel level_;
    std::unique_ptr<ClientFactory> clientFactory_;
};

}  // namespace offers
