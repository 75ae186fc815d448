#pragma once

#include <optional>
#include <string>

#include "framework/graphics/image.hpp"
#include "host/prelude.hpp"

namespace host {

/// Offers to copy a text with its link, and to save a screenshot in the data folder.
void PresentShareSheet(const std::string& text, const std::string& link, std::optional<Image> screenshot);

}  // namespace host
