#pragma once

#include "localservices/bundled_files.hpp"
#include "localservices/local_services.hpp"

namespace localservices {

/// Short texts that the game fetches by key: `GET /texts/<key>` answers the bundle's
/// `server/texts/<key>.txt`.
class TextService final : public Service {
public:
    static constexpr const char* kHost = "content.localhost";

    explicit TextService(const Folders& folders) : texts_(folders.bundle / "server/texts") {}

    Response Handle(const Request& request) override;

private:
    BundledFiles texts_;
};

}  // namespace localservices
