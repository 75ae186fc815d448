#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/task.hpp"
#include "game/prelude.hpp"

namespace game {

/// A short text that the game's content server keeps under a key, such as the news of the week.
struct RemoteText {
    std::string key;
    /// Empty until a download has brought it.
    std::string text;

    /// Fetches the item's text and keeps it in the item. Nothing when the server has none or cannot be
    /// reached; the item then keeps what it had.
    static Task<std::optional<std::string>> DownloadAsync(std::shared_ptr<RemoteText> item);
};

}  // namespace game
