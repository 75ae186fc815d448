#pragma once

#include "localservices/bundled_files.hpp"
#include "localservices/local_services.hpp"

namespace localservices {

/// The picture of the game's own advertising break, whether there is one, and the page that a tap on it
/// opens.
class BannerService final : public Service {
public:
    explicit BannerService(const Folders& folders) : pictures_(folders.bundle / "host/ads") {}

    Response Handle(const Request& request) override;
    /// The page behind an advertising break opens on the desktop.
    bool IsOpenPage(const Request& request) const override { return request.method == "GET"; }

private:
    BundledFiles pictures_;
};

}  // namespace localservices
