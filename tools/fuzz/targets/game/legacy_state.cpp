// The state file of the game's earliest versions, which a first start migrates.
#include "fuzz/fuzz_input.hpp"
#include "game/core/save/legacy_binary_state.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Session::Get();
    game::LegacyBinaryState::Load(fuzz::AsBytes(data, size), game::LegacyState::SlotCount);
    return 0;
}
