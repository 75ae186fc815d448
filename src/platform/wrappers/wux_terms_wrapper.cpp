/*
 * Creates the publisher's terms object and raises its three age check events again as the
 * wrapper's own, so listeners need not know that object.
 */
#include "platform/wrappers/wux_terms_wrapper.hpp"

#include "base/log.hpp"
#include "publisher/offers/terms/terms.hpp"

namespace wrappers {

WuxTermsWrapper::WuxTermsWrapper(bool preCoppa, int complianceLevel) {
    LogInfo("WuxTerms, init");
    terms_ = offers::Terms::Create(preCoppa, static_cast<offers::ComplianceLevel>(complianceLevel));
    // With no terms object there is nothing to subscribe to, and the later calls do nothing.
    if (!terms_) return;
    lifetime_ += terms_->CriteriaMet.Subscribe([this] { AgeVerificationCriteriaMet.Raise(); });
    lifetime_ += terms_->CriteriaNotMet.Subscribe([this] { AgeVerificationCriteriaNotMet.Raise(); });
    lifetime_ +=
        terms_->PendingDialogDisplay.Subscribe([this] { AgeVerificationPendingDialogDisplay.Raise(); });
}

// Defined here because `offers::Terms` is incomplete in the header and `unique_ptr` needs the full
// type to delete it.
WuxTermsWrapper::~WuxTermsWrapper() = default;

void WuxTermsWrapper::ShowUI() {
    if (terms_) terms_->ShowUI();
}

void WuxTermsWrapper::OnEnterForeground() {
    if (terms_) terms_->OnEnterForeground();
}

void WuxTermsWrapper::CloseSession() {
    terms_.reset();
}

}  // namespace wrappers
