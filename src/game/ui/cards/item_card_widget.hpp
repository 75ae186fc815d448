#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/cancellation.hpp"
#include "base/task.hpp"
#include "game/services/game_service_player.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {

class CarCatalogEntry;

/// One driver of a race: photo, name and car. The photo is fetched; a placeholder stands in until it comes.
class ItemCardWidget : public UiElement {
public:
    /// `goldFrame` picks the frame around the photo. The first flag has no effect.
    ItemCardWidget(bool side, bool goldFrame);
    ~ItemCardWidget() override;

    /// A null player is one without a name.
    void SetItem(GameServicePlayerPtr entry, const CarCatalogEntry& car);
    /// For a driver known only by name.
    void SetPlaceholder(std::string_view nameKey, const CarCatalogEntry& car);
    /// A `number` of 0 or more goes before the name.
    virtual void ShowItem(GameServicePlayerPtr entry, int number = -1);
    void Layout(const CarCatalogEntry& car);
    void SetCaption(std::string_view nameKey, int number = -1);
    const std::string& GetCaption() const { return caption_->GetText(); }
    void SetFrameVariant(bool gold);
    void Clear();

    /// Spinning rays in place of the photo, while an opponent is being looked for.
    void ShowRevealed();
    void HideRevealed();
    void ResetIfRevealed();
    bool IsRevealed() const { return glow_->IsSelfVisible(); }
    /// One frame of the rays' spin.
    virtual void Step();

    void HidePicture() { picture_->SetVisible(false); }
    void CancelPictureLoad();
    void OnPictureLoaded(TextureRegionPtr region);
    /// Whether the photo is asked for without caching, as everyone's but the local player's is.
    bool GetPictureFlag() const { return pictureFlag_; }
    /// Detaches the card and ends its request.
    virtual void Release();

protected:
    std::shared_ptr<NinePatchPanel> background_;
    std::shared_ptr<NinePatchPanel> namePlate_;
    std::shared_ptr<FittedLabel> caption_;
    std::shared_ptr<ImageElement> picture_;
    std::shared_ptr<ImageElement> carImage_;

private:
    void RequestPicture();
    void ShowName(std::string name, int number);

    std::shared_ptr<ImageElement> frameImage_;
    std::shared_ptr<ImageElement> glow_;
    std::shared_ptr<ImageElement> rays_;
    GameServicePlayerPtr entry_;
    bool pictureFlag_ = false;
    std::optional<CancellationSource> pictureLoad_;
    Task<> pictureTask_;
};

}  // namespace game
