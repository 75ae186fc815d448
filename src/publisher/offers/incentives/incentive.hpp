#pragma once

#include <optional>
#include <string>

#include "base/json.hpp"
#include "publisher/offers/prelude.hpp"

namespace offers {

/// Where an incentive stands, as the incentives server sees it.
enum class IncentiveState { Unknown = 0, Available = 1, Pending = 2, CriteriaMet = 3 };

/// A reward that one game offers for playing another: the source game invites, the player installs and plays
/// the target, meets a goal there, and is awarded back in the source game. The server keeps its state.
class Incentive {
public:
    /// Members of the wrong type count as absent.
    static Incentive FromJson(const Json& object);
    /// Nothing, and a log line, unless the bytes are a JSON object.
    static std::optional<Incentive> FromJsonData(std::string_view bytes);
    std::string ToJsonData() const;

    /// `awarded` is a status that requests and replies use, but not a state.
    IncentiveState GetCurrentState() const;

    std::optional<std::string> name;
    std::optional<std::string> sourceAppId;
    std::optional<std::string> destAppId;
    std::optional<std::string> destStoreId;
    std::optional<std::string> trackingLink;
    std::optional<std::string> status;
};

}  // namespace offers
