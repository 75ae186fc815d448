// The saved game, read as the game reads it at start: unscrambled, inflated, parsed, then asked for values.
#include "game/core/save/save_file.hpp"
#include "fuzz/fuzz_input.hpp"
#include "game/core/save/json_file_store.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Session::Get().Write(game::SaveFile::kMain, fuzz::AsBytes(data, size));
    game::JsonFileStore store(game::SaveFile::kMain);
    if (!store.Load()) return 0;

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
    return 0;
}
