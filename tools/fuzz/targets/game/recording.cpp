// A recorded drive, compressed as files and servers hold it, or as JSON text.
#include <cstdlib>

#include "fuzz/fuzz_input.hpp"
#include "game/physics/replay/path_recording.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::AsBytes(data, size);
    fuzz::Session::Get();
    game::PathRecording recording;
    if (recording.ReadFrom(bytes)) {
        recording.Validate();
        recording.GetSummary();
        // What was read is uploaded again, so it must read back the same.
        game::PathRecording again;
        if (!again.ReadFrom(recording.WriteTo()) || again.GetPoints() != recording.GetPoints() ||
            again.GetAngles() != recording.GetAngles())
            std::abort();
    }
    game::PathRecording fromText;
    if (fromText.ReadJson(bytes)) fromText.Validate();
    return 0;
}
