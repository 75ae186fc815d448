#pragma once

#include "base/event.hpp"
#include "host/views/view.hpp"
#include "publisher/offers/terms/terms_ui_config.hpp"

namespace offers {

/// Chooses an age by dragging or with the left and right arrows.
class AgeSlider final : public View {
public:
    /// Stands for this age and every greater one.
    static constexpr int kHighestAge = 30;

    /// The configuration must outlive it.
    AgeSlider(const Box& frame, const TermsUIConfig& config) : View(frame), config_(config) {}

    Event<> Changed;

    int GetAge() const { return age_; }

    bool IsControl() const override { return true; }
    void OnPress(Vector2 point) override { OnDrag(point); }
    void OnDrag(Vector2 point) override;
    bool OnArrow(Vector2 direction) override;

private:
    void SetAge(int age);
    /// The thumb is as wide as the slider is high, and stays inside it.
    float GetTravel() const { return GetFrame().width - GetFrame().height; }
    void Draw(Canvas& canvas) override;

    const TermsUIConfig& config_;
    int age_ = 0;
};

}  // namespace offers
