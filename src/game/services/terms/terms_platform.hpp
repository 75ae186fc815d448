#pragma once

#include "base/event.hpp"
#include "game/prelude.hpp"

namespace game {

/// The platform's side of the terms and age gate. The two answers always come on a later frame.
class TermsPlatform {
public:
    virtual ~TermsPlatform() = default;

    Event<> PendingDialog;
    Event<> CriteriaMet;
    Event<> CriteriaNotMet;

    virtual void ShowTermsScreen() = 0;
    virtual void Close() = 0;
    virtual void Start(bool preCoppa, int complianceLevel) = 0;
};

}  // namespace game
