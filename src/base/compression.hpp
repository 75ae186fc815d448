#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace base {

/// Deflates with gzip framing, whose checksum lets the reader notice damage. Equal input gives equal output.
std::string Compress(std::string_view bytes);

/// Nothing when the data is damaged, cut short or would inflate to more than `sizeLimit` bytes.
std::optional<std::string> Decompress(std::string_view compressed, std::size_t sizeLimit);

}  // namespace base
