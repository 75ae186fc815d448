#pragma once

#include "engine/ui/controls/image_element.hpp"
#include "game/prelude.hpp"

namespace game {

struct RankRecord;

/// A rank's badge with its name above it.
class RankBadge : public ImageElement {
public:
    explicit RankBadge(const RankRecord& rank);
};

}  // namespace game
