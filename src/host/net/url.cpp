/*
 * Parses and resolves addresses with libcurl's URL API. Parse and Resolve each make their own
 * handle, fill it through Set and read copies back through Get.
 */
#include "host/net/url.hpp"

#include <curl/curl.h>

#include <memory>

#include "base/strings.hpp"

namespace host {
namespace {

using Handle = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

bool Set(const Handle& handle, const std::string& text) {
    // `c_str()` would end at a zero byte and parse only the front of the text.
    return text.find('\0') == std::string::npos &&
           curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK;
}

std::string Get(const Handle& handle, CURLUPart part) {
    char* text = nullptr;
    curl_url_get(handle.get(), part, &text, 0);
    const std::unique_ptr<char, decltype(&curl_free)> owner(text, curl_free);
    // A part that is absent comes back as an empty string.
    return text ? text : "";
}

bool HasScheme(const std::string& link) {
    // `mailto:x` has a scheme; `a/b:c` has none, since the slash comes first.
    const std::size_t end = link.find_first_of(":/?#");
    return end != std::string::npos && end > 0 && link[end] == ':';
}

}  // namespace

std::optional<Url> Url::Parse(const std::string& text) {
    const Handle handle(curl_url(), curl_url_cleanup);
    if (!Set(handle, text)) return std::nullopt;
    return Url{base::ToLower(Get(handle, CURLUPART_SCHEME)), base::ToLower(Get(handle, CURLUPART_HOST)),
               Get(handle, CURLUPART_PORT), Get(handle, CURLUPART_PATH), Get(handle, CURLUPART_QUERY)};
}

std::string Url::Resolve(const std::string& base, const std::string& link) {
    const Handle handle(curl_url(), curl_url_cleanup);
    // Setting a relative link on a handle that holds the base resolves it against that base, so
    // the order matters.
    if (HasScheme(link) || !Set(handle, base) || !Set(handle, link)) return link;
    return Get(handle, CURLUPART_URL);
}

}  // namespace host
