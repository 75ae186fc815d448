#pragma once

#include <vector>

#include "base/state_file.hpp"
#include "localservices/bundled_files.hpp"
#include "localservices/local_services.hpp"

namespace localservices {

/// Hands out drives to race against: the bundled computer drivers' and those that players have uploaded.
/// The better a player's recent results, the faster the drive. A computer driver's recording can also be
/// downloaded by itself, from the `url` of its drive.
class RunService final : public Service {
public:
    static constexpr const char* kHost = "runs.localhost";

    explicit RunService(const Folders& folders);

    Response Handle(const Request& request) override;

private:
    Response GetTarget(const Request& request);
    Response Upload(const Request& request);
    Response ServeRecording(std::string_view file);
    /// Each has `samples`, `car`, its owner's ids, and a `recording` or the `file` that holds it.
    std::vector<Json> ListDrives(int level);

    BundledFiles opponents_;
    StateFile state_;
};

}  // namespace localservices
