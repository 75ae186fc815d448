#pragma once

#include <string>

namespace game {

/// The platform's side of the offers bubble. Init comes before anything else.
class OffersPlatform {
public:
    virtual ~OffersPlatform() = default;

    virtual void Close() = 0;
    virtual void Hide() = 0;
    virtual void Show() = 0;
    virtual void Init(const std::string& themeName) = 0;
};

}  // namespace game
