#include "localservices/game/banner_service.hpp"

namespace localservices {

Response BannerService::Handle(const Request& request) {
    if (request.IsGet("/banner/image")) return pictures_.Serve("break1.png");
    if (request.IsGet("/test-banner/image")) return pictures_.Serve("break2.png");
    if (request.IsGet("/banner/open") || request.IsGet("/test-banner/open")) {
        return {
            Status::Ok, "text/html; charset=utf-8",
            R"(<!DOCTYPE html><title>Brellivantor</title><img src="image" alt="Brellivantor" style="width:100%">)"};
    }
    return Response::NotFound();
}

}  // namespace localservices
