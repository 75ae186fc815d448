/*
 * Extends the driver card with a time row and, for a highlighted driver, tints, a badge and a
 * turning sparkle. Fill goes through the base card's SetItem and then overrides its layout, while
 * SetTime can be called at any point to rewrite the row.
 */
#include "game/ui/cards/side_item_card.hpp"

#include <utility>

#include "engine/animation/tweens.hpp"
#include "game/ui/text/clock_text.hpp"

namespace game {
namespace {

constexpr float kCarY = 206;
constexpr float kTitleY = 254;
constexpr float kTimeY = 288;
constexpr float kTextMargin = 10;
constexpr float kBadgeGap = 20;
constexpr float kFractionGap = 2;
constexpr TimeSpan kBadgeFadeTime = TimeSpan::FromMilliseconds(500);
constexpr float kSparkleScale = 3;
constexpr TimeSpan kSparklePeriod = TimeSpan::FromSeconds(6);
constexpr float kFullTurnDegrees = 360;
constexpr Vector2 kRimSize{10, 10};
constexpr Color kRimColor{252, 183, 0};

}  // namespace

SideItemCard::SideItemCard(bool side) : ItemCardWidget(side, false) {
    timeTitle_ = AddLabel(*this, "Time"_text, Centred(GetWidth() / 2, kTitleY),
                          {UiStyle::LabelFont, UiStyle::TextColor, GetWidth() - 2 * kTextMargin});
    timeLabel_ = AddLabel(*this, {}, {}, {UiStyle::ValueFont, UiStyle::TextColor});
    fractionLabel_ = AddLabel(*this, {}, {}, {UiStyle::ValueFont, UiStyle::TextColor});
    SetTime({}, false);
}

void SideItemCard::Fill(GameServicePlayerPtr entry, const CarCatalogEntry& car, bool highlighted) {
    SetItem(std::move(entry), car);
    // SetItem has just laid the car out for the plain card, so scale and position are changed
    // after it.
    carImage_->SetScale(1);
    carImage_->SetCentre(GetWidth() / 2, kCarY);
    if (highlighted) Highlight();
    SetFrameVariant(highlighted);
}

void SideItemCard::SetTime(TimeSpan time, bool isDelta) {
    // Only a plain zero means no time; a zero delta is still written out with its plus sign.
    if (!isDelta && time == TimeSpan::Zero()) {
        timeLabel_->SetRawText("--:--");
        fractionLabel_->SetRawText({});
    } else {
        timeLabel_->SetRawText((isDelta ? "+" : "") + FormatMinutesAndSeconds(time));
        fractionLabel_->SetRawText(FormatHundredths(time));
    }
    // The texts vary in width, so the pair is centred again after each change.
    ArrangeRow({timeLabel_, fractionLabel_}, kFractionGap, Centred(GetWidth() / 2, kTimeY));
}

// Adds new elements on every call, so a second call would stack another badge, sparkle and rim.
void SideItemCard::Highlight() {
    background_->SetColor(UiStyle::SideCardBodyTint);
    namePlate_->SetColor(UiStyle::SideCardPlateTint);
    for (const auto& label : {caption_, timeTitle_, timeLabel_, fractionLabel_})
        label->SetColor(Color::White);

    const auto badge = AddImage(*this, "winner_badge"_region, BottomCentre(GetWidth() / 2, -kBadgeGap));
    badge->SetOpacity(0);
    badge->Animate<FadeTween>(kBadgeFadeTime, 1.0f);

    // The rim lies at the very back, and the sparkle's rays show around it.
    const auto sparkle = AddImage(*this, "sparkle"_region, Centred(picture_->GetCentre()), kSparkleScale);
    sparkle->Animate<RotateTween>(kSparklePeriod, kFullTurnDegrees, RepeatMode::Loop);
    // Whatever is sent back last lies deepest, so the sparkle goes before the rim. The rim is 10
    // units larger than the card and shows 5 on each side.
    sparkle->SendToBack();
    AddAt(*this, UiStyle::CreatePanel(GetSize() + kRimSize, kRimColor), CentredIn(*this))->SendToBack();
}

}  // namespace game
