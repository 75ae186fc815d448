// A reply of the profile service, read as an object or, when it is refused, shown to the player in part.
#include <nlohmann/json.hpp>

#include "base/utf8.hpp"
#include "fuzz/fuzz_input.hpp"
#include "game/services/web/web_request_helper.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Session::Get();
    game::WebResponse response;
    response.body = std::string(fuzz::AsBytes(data, size));
    response.status = game::HttpStatus::kOk;
    response.success = true;
    game::WebRequestHelper::ReadObject(response);
    base::FirstCodePoints(game::WebRequestHelper::MaskSecrets(response.GetBodyText()), 200);
    return 0;
}
