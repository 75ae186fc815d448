#pragma once

#include <memory>

#include "base/event.hpp"
#include "base/lifetime.hpp"
#include "platform/wrappers/prelude.hpp"

namespace offers {
class Terms;
}

namespace wrappers {

/// The game's way to the publisher's terms and age gate. Its events never come during construction.
class WuxTermsWrapper {
public:
    /// The level is from 0 to 4; at 0 there is no gate, and no event ever comes.
    WuxTermsWrapper(bool preCoppa, int complianceLevel);
    ~WuxTermsWrapper();

    Event<> AgeVerificationCriteriaMet;
    Event<> AgeVerificationCriteriaNotMet;
    Event<> AgeVerificationPendingDialogDisplay;

    void ShowUI();
    void OnEnterForeground();
    void CloseSession();

private:
    std::unique_ptr<offers::Terms> terms_;
    Lifetime lifetime_;
};

}  // namespace wrappers
