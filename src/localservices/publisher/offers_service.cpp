/*
 * Serves an offers feed on one host and the pictures and pages it links to on another. AnswerFeed
 * fills in links for what the bundle holds, and the client brings them back to AnswerContent, so
 * the names that one builds must be those the other takes apart. The zip of the interstitial page
 * is built on first demand and kept in memory. LocalServices calls Handle under its lock, which
 * also guards that archive.
 */
#include "localservices/publisher/offers_service.hpp"

#include <fmt/format.h>
#include <minizip/zip.h>

#include <nlohmann/json.hpp>

#include "base/files.hpp"

namespace localservices {
namespace {

constexpr std::string_view kFeedPrefix = "/offers/offersfeed/";
// Only the number of parts after the prefix is checked; their values do not change the feed.
constexpr std::size_t kFeedFieldCount = 11;
constexpr int kMostPicturesPerOffer = 3;
constexpr const char* kInterstitialFolder = "interstitial";

// `path` has no leading slash; AnswerContent strips the one added here and looks up the same name.
std::string GetContentUrl(std::string_view path) {
    return fmt::format("http://{}/{}", OffersService::kContentHost, path);
}

/// The page folder as a zip archive with `index.html` at its root; nothing when the folder is empty.
std::optional<std::string> ZipFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return std::nullopt;
    const std::filesystem::path temporary = CreateTemporaryFolder("offers-zip");
    const std::filesystem::path archive = temporary / "page.zip";
    zipFile zip = zipOpen64(archive.c_str(), APPEND_STATUS_CREATE);
    bool ok = zip != nullptr;
    std::size_t added = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        // After a failure the remaining files are skipped, but the loop still leads to zipClose
        // and the removal of the temporary folder.
        if (!ok || !entry.is_regular_file()) continue;
        const std::string name = entry.path().lexically_relative(folder).generic_string();
        const auto bytes = ReadFile(entry.path());
        zip_fileinfo info{};
        ok = bytes && zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                          Z_DEFLATED, Z_DEFAULT_COMPRESSION) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, bytes->data(), static_cast<unsigned>(bytes->size())) == ZIP_OK;
        // The close stands before `&& ok` so that it runs even after a failed write; zipClose
        // below does the same.
        ok = zipCloseFileInZip(zip) == ZIP_OK && ok;
        ++added;
    }
    if (zip) ok = zipClose(zip, nullptr) == ZIP_OK && ok;
    // Must follow zipClose, which writes the archive's central directory, and precede the removal
    // of the folder. An empty folder gives nothing, without a warning.
    auto result = ok && added > 0 ? ReadFile(archive) : std::nullopt;
    std::filesystem::remove_all(temporary, error);
    if (!ok) LogWarning("The local offers server cannot zip {}", folder.string());
    return result;
}

/// The offers of a feed, or null when it has none.
const Json* FindOffers(const Json& feed) {
    const Json* data = FindMember(feed, "data");
    const Json* offers = data ? FindMember(*data, "offers") : nullptr;
    return offers && offers->is_array() ? offers : nullptr;
}

}  // namespace

OffersService::OffersService(const Folders& folders)
    : folder_(folders.bundle / "server/offers"), files_(folder_) {}

Response OffersService::Handle(const Request& request) {
    if (request.method != "GET") return Response::NotFound();
    return request.host == kHost ? AnswerFeed(request) : AnswerContent(request);
}

Response OffersService::AnswerFeed(const Request& request) {
    if (!request.path.starts_with(kFeedPrefix)) return Response::NotFound();
    const auto fields = Split(std::string_view(request.path).substr(kFeedPrefix.size()), "/");
    if (fields.size() != kFeedFieldCount)
        return Response::Refuse(Status::BadRequest, "the path is not that of a feed");

    auto feed = ParseJson(files_.Read("feed.json").value_or(""));
    if (!feed || !feed->is_object()) return Response::Refuse(Status::ServerError, "there is no feed");
    // Without this check, the `[]` below would add missing members to the feed or throw on a wrong
    // type.
    if (!FindOffers(*feed)) return Response::Refuse(Status::ServerError, "the feed has no offers");
    for (Json& offer : (*feed)["data"]["offers"]) {
        // Such an offer is left whole, so its htmlPackage is not filled in either.
        if (!offer.is_object() || offer.contains("imageBundles")) continue;  // a feed may name its own
        const std::string id = FindString(offer, "id").value_or("");
        Json bundles = Json::array();
        // Each number and extension is tried by itself, so gaps do no harm: id night with
        // night_1.png and night_3.webp gets two bundles.
        for (int n = 1; n <= kMostPicturesPerOffer; ++n) {
            for (const char* extension : {".png", ".webp"}) {
                const std::string file = id + "_" + std::to_string(n) + extension;
                const std::string name = "images/" + file;
                // The name goes into the analytics of the picture that the player saw.
                if (files_.Read(name))
                    bundles.push_back(
                        {{"imageUrl", GetContentUrl(name)}, {"imageName", file}, {"weight", 1.0}});
            }
        }
        offer["imageBundles"] = std::move(bundles);
        if (FindString(offer, "type") == "interstitial" && !offer.contains("htmlPackage"))
            offer["htmlPackage"] = GetContentUrl("interstitials/" + id + ".zip");
    }
    return Response::FromJson(*feed);
}

Response OffersService::AnswerContent(const Request& request) {
    const std::string_view path = request.path;
    constexpr std::string_view kInterstitials = "/interstitials/";
    if (path.starts_with(kInterstitials) && path.ends_with(".zip")) {
        // For /interstitials/night.zip this is night.zip, and dropping 4 characters leaves night.
        // The prefix ends in a slash, so it cannot overlap .zip and the subtraction cannot wrap.
        const std::string_view name = path.substr(kInterstitials.size());
        return AnswerInterstitial(std::string(name.substr(0, name.size() - 4)));
    }
    if (!path.starts_with('/')) return Response::NotFound();
    const std::string name(path.substr(1));
    if (name == "feed.json" || name.starts_with(std::string(kInterstitialFolder) + "/"))
        return Response::NotFound();
    // A dot anywhere in the name counts as an extension: terms is served as terms.html, but
    // v1.2/terms as it stands.
    return files_.Serve(name.find('.') == std::string::npos ? name + ".html" : name);
}

Response OffersService::AnswerInterstitial(const std::string& identifier) {
    // Every interstitial offer of the feed shows the one page.
    const auto feed = ParseJson(files_.Read("feed.json").value_or(""));
    const Json* offers = feed ? FindOffers(*feed) : nullptr;
    bool listed = false;
    // Without a feed the loop runs over an empty array, so nothing is listed and the answer is
    // 404.
    for (const Json& offer : offers ? *offers : Json::array()) {
        listed =
            listed || (FindString(offer, "id") == identifier && FindString(offer, "type") == "interstitial");
    }
    if (!listed) return Response::NotFound();
    // A failed attempt is not remembered and the next request tries again; once built, the archive
    // no longer follows changes to the folder.
    if (!interstitialArchive_) interstitialArchive_ = ZipFolder(folder_ / kInterstitialFolder);
    if (!interstitialArchive_) return Response::NotFound();
    return {Status::Ok, "application/zip", *interstitialArchive_};
}

}  // namespace localservices
