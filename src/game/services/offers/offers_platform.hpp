#pragma once

#include <string>

namespace wrappers {
class WuxOffersWrapper;
}  // namespace wrappers

namespace game {

/// The platform's side of the offers bubble. Init comes before anything else.
class OffersPlatform {
public:
    virtual ~OffersPlatform() = default;

    virtual void Close() = 0;
    virtual void Hide() = 0;
    virtual void Show() = 0;
    /// Starts the session once; gives the wrapper in front of it, or null where there is none.
    virtual wrappers::WuxOffersWrapper* Init(const std::string& themeName) = 0;
};

}  // namespace game
