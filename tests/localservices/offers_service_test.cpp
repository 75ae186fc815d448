/*
 * Hands requests straight to the offers service, with no socket between, and checks its answers on
 * two hosts. The fixture fills a temporary bundle with a feed of three offers, some pictures and
 * an HTML page. One host gives the feed with picture and archive addresses filled in, the other
 * gives the pictures and archives themselves. What both tests expect follows from the files
 * written in the constructor, so a change there reaches both.
 */
#include "localservices/publisher/offers_service.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/files.hpp"
#include "support/base/temporary_folder.hpp"

namespace localservices {
namespace {

class OffersServiceTest : public testing::Test {
protected:
    OffersServiceTest() {
        // Each offer is a case of its own: pack names no pictures and must get those found under
        // images, tour must get an archive, and own brings a picture address that must stay as it
        // is.
        Write("feed.json", R"({"data": {"offerConfig": {"firstOfferWait": 5}, "offers": [
            {"id": "pack", "type": "apple"},
            {"id": "tour", "type": "interstitial"},
            {"id": "own", "type": "weblink", "imageBundles": [{"imageUrl": "http://elsewhere/x.png"}]}]}})");
        Write("images/pack_1.png", "png");
        // There is no pack_2, so the listing must not stop at a gap in the numbers.
        Write("images/pack_3.webp", "webp");
        Write("images/tour_2.png", "png");
        Write("images/other_1.png", "png");
        Write("interstitial/index.html", "<p>Tour</p>");
        Write("interstitial/poster.png", "poster");
    }

    void Write(const std::string& name, std::string_view bytes) const {
        // ASSERT_TRUE returns from the function it stands in and so needs a void one, which a
        // constructor is not; hence this helper.
        ASSERT_TRUE(WriteFileAtomically(folder / "bundle/server/offers" / name, bytes));
    }

    Response Get(const char* host, std::string path) {
        return service.Handle({.method = "GET", .host = host, .path = std::move(path)});
    }

    static constexpr const char* kFeed =
        "/offers/offersfeed/2.1/x86_64/3.2/game/1.0/1280x720/en/apple/unknown/id/over";

    support::TemporaryFolder folder;
    // Made before the constructor's body writes the files, so the tests pass only if the service
    // reads them after its own construction.
    OffersService service{{folder / "bundle", folder / "state"}};
};

TEST_F(OffersServiceTest, TheFeedListsThePicturesThatAreThere) {
    const Response reply = Get(OffersService::kHost, kFeed);
    ASSERT_EQ(reply.status, Status::Ok) << reply.body;
    const Json feed = Json::parse(reply.body);
    const Json& offers = feed["data"]["offers"];
    ASSERT_EQ(offers.size(), 3u);
    const auto urlsOf = [](const Json& offer) {
        std::vector<std::string> urls;
        for (const Json& bundle : offer["imageBundles"]) urls.push_back(bundle["imageUrl"]);
        return urls;
    };
    EXPECT_EQ(urlsOf(offers[0]),
              (std::vector<std::string>{"http://offers-content.localhost/images/pack_1.png",
                                        "http://offers-content.localhost/images/pack_3.webp"}));
    EXPECT_EQ(offers[0]["imageBundles"][1]["imageName"], "pack_3.webp");
    EXPECT_FALSE(offers[0].contains("htmlPackage"));
    EXPECT_EQ(offers[1]["htmlPackage"], "http://offers-content.localhost/interstitials/tour.zip");
    EXPECT_EQ(urlsOf(offers[2]), std::vector<std::string>{"http://elsewhere/x.png"});
    EXPECT_EQ(feed["data"]["offerConfig"]["firstOfferWait"], 5);

    for (const std::string& path :
         {std::string(kFeed) + "/extra", std::string("/offers/offersfeed/2.1"), std::string("/")})
        EXPECT_NE(Get(OffersService::kHost, path).status, Status::Ok) << path;
}

TEST_F(OffersServiceTest, ServesPicturesAndTheZippedPageButNothingElse) {
    const Response picture = Get(OffersService::kContentHost, "/images/pack_3.webp");
    EXPECT_EQ(picture.status, Status::Ok);
    EXPECT_EQ(picture.contentType, "image/webp");
    EXPECT_EQ(picture.body, "webp");

    const Response archive = Get(OffersService::kContentHost, "/interstitials/tour.zip");
    ASSERT_EQ(archive.status, Status::Ok);
    EXPECT_EQ(archive.contentType, "application/zip");
    // These four bytes open a local file header in a ZIP archive. File names stand uncompressed in
    // such headers, so the two searches below find them in the raw body.
    EXPECT_TRUE(archive.body.starts_with("PK\x03\x04"));
    EXPECT_NE(archive.body.find("index.html"), std::string::npos);
    EXPECT_NE(archive.body.find("poster.png"), std::string::npos);

    // pack is in the feed but is no interstitial. feed.json and interstitial/index.html do exist
    // on disk and must still not be served under these paths.
    for (const char* path :
         {"/interstitials/pack.zip", "/interstitials/../feed.json", "/feed.json", "/interstitial/index.html",
          "/../bundle/server/offers/feed.json", "/images/none.png"})
        EXPECT_EQ(Get(OffersService::kContentHost, path).status, Status::NotFound) << path;
    // This picture exists, so only the method can cause the refusal.
    EXPECT_EQ(
        service.Handle({.method = "POST", .host = OffersService::kContentHost, .path = "/images/pack_1.png"})
            .status,
        Status::NotFound);
}

}  // namespace
}  // namespace localservices
