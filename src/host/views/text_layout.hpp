#pragma once

#include <memory>
#include <string_view>

#include "host/views/box.hpp"

// NOLINTNEXTLINE(bugprone-reserved-identifier): the library's own name, declared ahead of its header
using PangoLayout = struct _PangoLayout;

namespace host {

/// A text shaped in the game's face. Its measures do not depend on the scale at which it is drawn.
class TextLayout {
public:
    TextLayout(std::string_view text, float size, bool bold);

    PangoLayout* Get() const { return layout_.get(); }
    Vector2 GetSize() const;

private:
    std::shared_ptr<PangoLayout> layout_;
};

}  // namespace host
