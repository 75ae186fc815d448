#pragma once

#include "base/main_thread.hpp"
#include "base/subscription.hpp"
#include "game/services/terms/terms_platform.hpp"

namespace support {

/// The terms gate as a player finds it who has accepted the terms before: it lets the game on at the next
/// turn of the main-thread queue and never shows its screen.
class AcceptedTerms final : public game::TermsPlatform {
    void Start(bool, int) override {
        answer_ = base::MainThread::Post([this] { CriteriaMet.Raise(); });
    }
    void ShowTermsScreen() override {}
    void Close() override {}

    base::Subscription answer_;
};

}  // namespace support
