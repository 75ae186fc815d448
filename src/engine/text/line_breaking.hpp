#pragma once

namespace engine {

/// Whether a line may break between two neighbouring characters that have no space between them.
///
/// Chinese and Japanese are written without spaces and break almost anywhere, except before closing
/// punctuation or small kana and after an opening bracket. Other scripts, Korean too, break only at spaces.
bool CanBreakBetween(char32_t before, char32_t after);

}  // namespace engine
