/*
 * Turns the path of a GET into the name of a bundled page. The two product forms are tried first
 * and meet in `ServeProduct`, which checks the id; what is left is taken as a page of the folder.
 */
#include "localservices/publisher/store_service.hpp"

#include <algorithm>
#include <cctype>

namespace localservices {
namespace {

constexpr std::string_view kSheetPrefix = "/sheet/";
constexpr std::size_t kLongestStoreId = 12;

constexpr std::string_view kUnknownProduct = R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Not found</title><link rel="stylesheet" href="/page.css"></head>
<body><h1>Not in the store</h1><p>There is no product of that number.</p></body></html>
)";

// Letting only digits through keeps dots and slashes of the request out of the file name that
// `ServeProduct` builds. The cast is needed because `isdigit` is undefined for negative chars.
bool IsStoreId(std::string_view text) {
    return !text.empty() && text.size() <= kLongestStoreId &&
           std::ranges::all_of(text, [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

Response StoreService::Handle(const Request& request) {
    if (request.method != "GET" || !request.path.starts_with('/')) return Response::NotFound();
    const std::string_view path = request.path;
    if (path.starts_with(kSheetPrefix)) return ServeProduct(path.substr(kSheetPrefix.size()));
    // The store's web page of a product ends in its id.
    if (const std::string_view last = path.substr(path.rfind('/') + 1); last.starts_with("id"))
        return ServeProduct(last.substr(2));
    const std::string name(path.substr(1));
    // A dot anywhere in the name counts as an extension: `page.css` stays as it is, `about`
    // becomes `about.html`.
    return files_.Serve(name.find('.') == std::string::npos ? name + ".html" : name);
}

Response StoreService::ServeProduct(std::string_view storeId) {
    if (IsStoreId(storeId)) {
        Response page = files_.Serve("store/" + std::string(storeId) + ".html");
        // A failure of any kind falls through, so a malformed id and a missing page get the same
        // answer.
        if (page.status == Status::Ok) return page;
    }
    return {Status::NotFound, "text/html; charset=utf-8", std::string(kUnknownProduct)};
}

}  // namespace localservices
