#pragma once

#include "localservices/service.hpp"

namespace localservices {

/// Tells the terms gate what it must ask of the player, and whether the terms have changed.
class TermsService final : public Service {
public:
    /// The setting `terms.version` stands in for the version that ships.
    TermsService();

    Response Handle(const Request& request) override;

private:
    int version_;
};

}  // namespace localservices
