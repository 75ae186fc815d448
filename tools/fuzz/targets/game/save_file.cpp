// The saved game, read as the game reads it at start: unscrambled, inflated, parsed, then asked for values.
#include <nlohmann/json.hpp>

#include "fuzz/fuzz_input.hpp"
#include "game/core/save/json_file_store.hpp"
#include "game/core/save/save_file.hpp"

namespace {

void Read(std::string_view file) {
    fuzz::Session::Get().Write(game::SaveFile::kMain, file);
    game::JsonFileStore store(game::SaveFile::kMain);
    if (!store.Load()) return;

    // Values of every kind, at the root and in the sections of the first user, as the models ask for them.
    base::Json value;
    const auto readAll = [&](const char* key) {
        for (int kind = 0; kind <= static_cast<int>(game::ValueKind::Object); ++kind) {
            store.TryGet(key, static_cast<game::ValueKind>(kind), value);
        }
    };
    readAll("sync.user");
    store.EnterSection("users");
    store.EnterSection("0");
    readAll("levels.count");
    store.EnterSection("goals.active");
    readAll("0");
    store.EnterSection("goals.active", 0);
    readAll("id");
    for (int i = 0; i < 4; ++i) store.ExitSection();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::AsBytes(data, size);
    // As the file itself, and as the text of a file that is sound on disk, which mutations of the scrambled
    // and compressed bytes would seldom reach.
    Read(bytes);
    Read(game::SaveFile::Encode(bytes));
    return 0;
}
