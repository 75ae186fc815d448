#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/controls/image_button.hpp"
#include "game/prelude.hpp"
#include "game/services/store/store_offer_entry.hpp"

namespace game {

class TextPanel;

/// The row that offers a paid pack of levels, with its price.
class ValueButton final : public ImageButton {
public:
    explicit ValueButton(const StoreOfferEntry& entry);

    void SetValue(std::string_view priceText);

private:
    std::shared_ptr<TextPanel> price_;
};

}  // namespace game
