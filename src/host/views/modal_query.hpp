#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/views/box.hpp"

// What a test or a script needs in order to play the host's modal views as a person would.
namespace host {

/// Everything that can be read on the top modal, one view to a line; empty when there is none.
std::string ReadTopModal();

/// The middle of the top modal's enabled control or web link with that text, in screen points.
std::optional<Vector2> FindOnTopModal(std::string_view text);

}  // namespace host
