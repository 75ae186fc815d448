/*
 * Shows a driver as a framed photo, a name plate and a car preview, with spinning rays that can
 * replace the photo. ShowItem stores the player, sets the caption and requests the photo, which
 * arrives later through OnPictureLoaded. pictureLoad_ ties these steps together: while it is set,
 * the current player's photo has been requested, and cancelling it makes a late answer go unused.
 * Hiding, releasing or destroying the card cancels the request, as does a change of player.
 */
#include "game/ui/cards/item_card_widget.hpp"

#include <utility>

#include "base/strings.hpp"
#include "base/utf8.hpp"
#include "engine/content/texture_region.hpp"
#include "engine/text/localization_manager.hpp"
#include "game/progression/cars/car_catalog_entry.hpp"
#include "game/ui/cards/car_picture.hpp"

namespace game {
namespace {

constexpr float kFrameTop = 20;
constexpr float kFrameInset = 1;
constexpr float kPlateGap = 10;
constexpr float kCaptionMargin = 25;  // on each side of the card
constexpr float kCarRise = 90;
constexpr float kSpinStepDegrees = 5;
constexpr std::size_t kLongestName = 15;
constexpr const char* kDefaultName = "Driver"_text;
constexpr const char* kPlaceholder = "avatar_placeholder"_region;

}  // namespace

ItemCardWidget::ItemCardWidget(bool /*side*/, bool goldFrame) {
    background_ = AddChild(UiStyle::CreatePanel(UiStyle::ItemCardSize, UiStyle::CardButtonColor));
    SetSize(background_->GetSize());

    picture_ = Add<ImageElement>(kPlaceholder, "Photo");
    frameImage_ = Add<ImageElement>();
    SetFrameVariant(goldFrame);
    // The frame needs its region before this line, because the photo is fitted to the frame's size
    // less 1 unit on each side.
    picture_->FitToSize(frameImage_->GetSize() - Vector2(2 * kFrameInset, 2 * kFrameInset));
    picture_->SetCentre(frameImage_->GetCentre());

    namePlate_ = AddAt(*this, UiStyle::CreatePanel(UiStyle::ItemCardBarSize, UiStyle::ItemCardBarColor),
                       TopCentre(GetWidth() / 2, frameImage_->GetBottom() + kPlateGap));
    caption_ = AddRawLabel(*namePlate_, "...", CentredIn(*namePlate_),
                           {UiStyle::LabelFont, UiStyle::TextColor, GetWidth() - 2 * kCaptionMargin});

    glow_ = AddImage(*this, "glow"_region, Centred(picture_->GetCentre()));
    // As a child of the glow, the rays appear and vanish with it.
    rays_ = AddImage(*glow_, "rays"_region, TopLeft(10, 10));
    glow_->SetVisible(false);
    carImage_ = Add<ImageElement>();
    lifetime_ += Hidden.Subscribe([this] { CancelPictureLoad(); });
}

ItemCardWidget::~ItemCardWidget() {
    CancelPictureLoad();
}

void ItemCardWidget::SetItem(GameServicePlayerPtr entry, const CarCatalogEntry& car) {
    // Set before ShowItem, which may start the request that passes this flag on. A null player
    // counts as not local.
    pictureFlag_ = !entry || !entry->IsLocal();
    ShowItem(std::move(entry));
    Layout(car);
}

void ItemCardWidget::SetPlaceholder(std::string_view nameKey, const CarCatalogEntry& car) {
    CancelPictureLoad();
    picture_->SetRegionByName(kPlaceholder);
    HideRevealed();
    SetCaption(nameKey);
    Layout(car);
}

void ItemCardWidget::ShowItem(GameServicePlayerPtr entry, int number) {
    // Showing the same player again keeps the photo and any request under way.
    if (entry_ && entry_ != entry) {
        CancelPictureLoad();
        picture_->SetRegionByName(kPlaceholder);
    }
    entry_ = std::move(entry);

    // A player without a usable name gets the default one, and no photo is requested.
    if (!entry_ || entry_->GetDisplayName().empty() || entry_->GetDisplayName() == kDefaultName) {
        ResetIfRevealed();
        SetCaption(kDefaultName, number);
        if (entry_) entry_->SetDisplayName(kDefaultName);
        return;
    }
    // pictureLoad_ stays set after the photo has arrived, so repeated calls for one player make
    // one request until something cancels it.
    if (!pictureLoad_) RequestPicture();
    SetCaption(entry_->GetDisplayName(), number);
}

void ItemCardWidget::Layout(const CarCatalogEntry& car) {
    carImage_->SetRegion(car.BuildPreview());
    carImage_->SetScale(CarPicture::kScale);
    carImage_->SetCentre(GetWidth() / 2, GetHeight() - kCarRise);
}

void ItemCardWidget::SetCaption(std::string_view nameKey, int number) {
    ShowName(Translate(nameKey), number);
}

void ItemCardWidget::ShowName(std::string name, int number) {
    if (number >= 0) name = std::to_string(number) + ". " + name;
    // The limit of 15 code points includes the number, and the ellipsis comes on top. "3.
    // Christopher Lee" is cut after the space and trimmed to "3. Christopher…".
    if (CountCodePoints(name) > kLongestName)
        name = std::string(Trim(FirstCodePoints(name, kLongestName))) + "…";
    caption_->SetRawText(name);
}

void ItemCardWidget::SetFrameVariant(bool gold) {
    frameImage_->SetRegionByName(gold ? "avatar_frame_gold"_region : "avatar_frame"_region);
    // Placed again after the region changes, so that the new image is centred by its own width.
    TopCentre(GetWidth() / 2, kFrameTop).Apply(*frameImage_);
}

void ItemCardWidget::Clear() {
    carImage_->SetRegion(nullptr);
    caption_->SetRawText({});
}

void ItemCardWidget::ShowRevealed() {
    picture_->SetVisible(false);
    glow_->SetVisible(true);
}

void ItemCardWidget::HideRevealed() {
    glow_->SetVisible(false);
    picture_->SetVisible(true);
}

void ItemCardWidget::ResetIfRevealed() {
    if (!IsRevealed()) return;
    picture_->SetRegionByName(kPlaceholder);
    HideRevealed();
}

// Advances 5 degrees a call, so a full turn takes 72 calls and the speed depends on how often the
// owner calls it.
void ItemCardWidget::Step() {
    if (IsRevealed()) rays_->SetRotationDegrees(rays_->GetRotationDegrees() + kSpinStepDegrees);
}

void ItemCardWidget::RequestPicture() {
    // Each request has its own source, and the callback keeps a copy of the token. It tests the
    // token before it touches the card, which may be gone by then.
    const CancellationToken token = pictureLoad_.emplace().GetToken();
    const auto onPhoto = [this, token](std::shared_ptr<Texture2D> photo) {
        if (!token.IsCancellationRequested())
            OnPictureLoaded(std::make_shared<TextureRegion>(std::move(photo)));
    };
    pictureTask_ = entry_->RequestPhotoAsync(onPhoto, token, pictureFlag_);
}

// Cancels before dropping the source, since the callback looks only at cancellation. The empty
// pictureLoad_ then lets ShowItem request again; with no request under way the call does no harm.
void ItemCardWidget::CancelPictureLoad() {
    if (pictureLoad_) pictureLoad_->Cancel();
    pictureLoad_.reset();
    pictureTask_ = {};
}

void ItemCardWidget::OnPictureLoaded(TextureRegionPtr region) {
    picture_->SetRegion(std::move(region));
    // An arriving photo also ends the search display, so the rays need no separate stop.
    HideRevealed();
}

void ItemCardWidget::Release() {
    CancelPictureLoad();
    entry_.reset();
    SetParent(nullptr);
}

}  // namespace game
