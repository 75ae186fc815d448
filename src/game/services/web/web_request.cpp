/*
 * Builds form bodies and turns replies into text. A WebContent's type and body are made together,
 * because the multipart type must name the boundary that separates the body's parts.
 */
#include "game/services/web/web_request.hpp"

#include <fmt/format.h>

#include "base/encoding.hpp"
#include "base/utf8.hpp"

namespace game {
namespace {

/// A name that cannot break out of its header line.
std::string HeaderName(const std::string& name) {
    return UrlEncode(name, "-._~ []");
}

}  // namespace

std::string WebContent::EncodeFields(const FormFields& fields) {
    std::string text;
    for (const auto& [name, value] : fields) {
        // Even an empty field writes "=", so the text is empty only before the first field.
        if (!text.empty()) text += '&';
        text += UrlEncode(name) + '=' + UrlEncode(value, "-._~,");
    }
    return text;
}

WebContent WebContent::Form(const FormFields& fields) {
    return {"application/x-www-form-urlencoded", EncodeFields(fields)};
}

WebContent WebContent::Multipart(const FormFields& fields, const File& file) {
    // File bytes and values go in as they are, so the boundary is random to make a clash with them
    // unlikely.
    const std::string boundary = CreateRandomToken();
    // Leaves the header line open: a plain field ends it at once, while the file adds its name
    // first.
    const auto opening = [&](const std::string& name) {
        return fmt::format("--{}\r\nContent-Disposition: form-data; name=\"{}\"", boundary, HeaderName(name));
    };
    std::string body;
    for (const auto& [name, value] : fields) body += fmt::format("{}\r\n\r\n{}\r\n", opening(name), value);
    body +=
        fmt::format("{}; filename=\"{}\"\r\nContent-Type: application/octet-stream\r\n\r\n{}\r\n--{}--\r\n",
                    opening(file.fieldName), HeaderName(file.fileName), file.bytes, boundary);
    return {"multipart/form-data; boundary=" + boundary, std::move(body)};
}

std::string WebResponse::GetBodyText() const {
    return SanitizeUtf8(body);
}

std::string WebResponse::ToString() const {
    return fmt::format("success {}, {} bytes, status {}", success, GetBodyLength(), status);
}

}  // namespace game
