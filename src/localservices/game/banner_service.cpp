/*
 * Answers GET requests about two pictures: whether each can be read, the picture itself, and a
 * page that shows it. Other requests get status 404.
 */
#include "localservices/game/banner_service.hpp"

#include <nlohmann/json.hpp>

namespace localservices {
namespace {

constexpr const char* kPicture = "break1.png";
constexpr const char* kTestPicture = "break2.png";

}  // namespace

Response BannerService::Handle(const Request& request) {
    if (request.IsGet("/banner/available") || request.IsGet("/test-banner/available")) {
        const bool test = request.path.starts_with("/test-banner/");
        return Response::FromJson(
            {{"available", pictures_.Read(test ? kTestPicture : kPicture).has_value()}});
    }
    if (request.IsGet("/banner/image")) return pictures_.Serve(kPicture);
    if (request.IsGet("/test-banner/image")) return pictures_.Serve(kTestPicture);
    if (request.IsGet("/banner/open") || request.IsGet("/test-banner/open")) {
        // The picture's address is relative, so the page at /banner/open shows /banner/image and
        // the one at /test-banner/open shows /test-banner/image.
        return {
            Status::Ok, "text/html; charset=utf-8",
            R"(<!DOCTYPE html><title>Brellivantor</title><img src="image" alt="Brellivantor" style="width:100%">)"};
    }
    return Response::NotFound();
}

}  // namespace localservices
