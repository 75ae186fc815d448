#pragma once

#include <optional>
#include <string>

#include "localservices/bundled_files.hpp"
#include "localservices/local_services.hpp"

namespace localservices {

/// The publisher's offers: the feed on `offers.localhost`, and the offers' pictures, pages and zipped
/// interstitial pages on `offers-content.localhost`. Everything comes from `server/offers` of the bundle. To
/// an offer that names no pictures the feed adds those of `images/<id>_<n>` that are there, and to an
/// interstitial offer without a package the zipped folder `interstitial/`.
class OffersService final : public Service {
public:
    static constexpr const char* kHost = "offers.localhost";
    static constexpr const char* kContentHost = "offers-content.localhost";

    explicit OffersService(const Folders& folders);

    Response Handle(const Request& request) override;
    /// An offer's page may open on the desktop, with its pictures; the feed answers only the game.
    bool IsOpenPage(const Request& request) const override {
        return request.method == "GET" && request.host == kContentHost;
    }

private:
    Response AnswerFeed(const Request& request);
    Response AnswerContent(const Request& request);
    Response AnswerInterstitial(const std::string& identifier);

    std::filesystem::path folder_;
    BundledFiles files_;
    /// Made at the first request, since zipping takes a moment.
    std::optional<std::string> interstitialArchive_;
};

}  // namespace localservices
