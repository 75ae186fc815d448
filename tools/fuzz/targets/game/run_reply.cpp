// The run service's answer to a request for an opponent's drive.
#include "fuzz/fuzz_input.hpp"
#include "game/level/race/level_run_manager.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Session::Get();
    if (const auto target = game::TargetReply::Read(fuzz::AsBytes(data, size), 1)) {
        target->recording.Validate();
    }
    return 0;
}
