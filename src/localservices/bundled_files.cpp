/*
 * Serves the files of one folder, which is listed on the first Read; names are looked up in that
 * list from then on. The list is not renewed, so a file added later is not found, but the bytes
 * are read afresh on each call.
 */
#include "localservices/bundled_files.hpp"

#include "base/files.hpp"

namespace localservices {
namespace {

const char* GetContentType(std::string_view name) {
    constexpr std::pair<std::string_view, const char*> kTypes[] = {{".html", "text/html; charset=utf-8"},
                                                                   {".css", "text/css"},
                                                                   {".json", "application/json"},
                                                                   {".txt", "text/plain; charset=utf-8"},
                                                                   {".png", "image/png"},
                                                                   {".webp", "image/webp"},
                                                                   {".zip", "application/zip"}};
    for (const auto& [extension, type] : kTypes) {
        if (name.ends_with(extension)) return type;
    }
    // The case of letters counts, so a name that ends in .PNG gets this type too.
    return "application/octet-stream";
}

}  // namespace

std::optional<std::string> BundledFiles::Read(std::string_view name) {
    if (!files_) {
        files_.emplace();
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_, error)) {
            // The keys are paths relative to the folder and are compared whole, so a name such as
            // ../a.txt matches none of them.
            if (entry.is_regular_file())
                files_->emplace(entry.path().lexically_relative(folder_).string(), entry.path());
        }
        // The list exists even after a failure, so the folder is not tried again.
        if (error) LogWarning("The local servers cannot list {}: {}", folder_.string(), error.message());
    }
    const auto found = files_->find(name);
    return found == files_->end() ? std::nullopt : ReadFile(found->second);
}

Response BundledFiles::Serve(std::string_view name) {
    auto bytes = Read(name);
    return bytes ? Response{Status::Ok, GetContentType(name), std::move(*bytes)} : Response::NotFound();
}

}  // namespace localservices
