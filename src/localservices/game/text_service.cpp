#include "localservices/game/text_service.hpp"

namespace localservices {
namespace {

constexpr std::string_view kTexts = "/texts/";

}  // namespace

Response TextService::Handle(const Request& request) {
    if (request.method != "GET" || !request.path.starts_with(kTexts)) return Response::NotFound();
    const std::string key = request.path.substr(kTexts.size());
    // A key names a file of the folder itself, never one below it.
    if (key.empty() || key.find('/') != std::string::npos) return Response::NotFound();
    return texts_.Serve(key + ".txt");
}

}  // namespace localservices
