/*
 * Drives the local servers over real HTTP on the loopback address and checks what they answer and
 * what they leave on disk. The Host header picks the server, and each request carries the secret
 * header that the running services hand out. State lives in one temporary folder that outlasts a
 * restart, so a test calls Restart between a write and a read to prove that something was saved.
 * Reports are also read straight from their files, past the servers.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "localservices/local_services.hpp"
#include "localservices/publisher/report_log.hpp"
#include "support/base/temporary_folder.hpp"

namespace localservices {
namespace {

constexpr const char* kConversions = "conversions.localhost";
constexpr const char* kIncentives = "incentives.localhost";
constexpr const char* kId = "0A0B0C0D-0000-4000-8000-000000000001";

class PublisherServers : public testing::Test {
protected:
    PublisherServers() { Restart(); }

    void Restart() {
        // The old services are gone before the new ones open the same folder. Port and secret
        // header are asked of services_ at each request, so they fit the services now running.
        services_.reset();
        services_.emplace(Folders{folder_ / "bundle", folder_ / "state"});
    }

    httplib::Headers Head(const char* host) const {
        httplib::Headers headers = {{"Host", host}};
        headers.insert(services_->GetSecretHeader());
        return headers;
    }

    httplib::Result Get(const char* host, const std::string& path) const {
        return httplib::Client("127.0.0.1", services_->GetPort()).Get(path, Head(host));
    }

    httplib::Result Post(const char* host, const std::string& path, const httplib::Params& fields) const {
        return httplib::Client("127.0.0.1", services_->GetPort()).Post(path, Head(host), fields);
    }

    // With exceptions off, a body that is not JSON gives a discarded value instead of a throw.
    static Json ParseBody(const httplib::Result& result) { return Json::parse(result->body, nullptr, false); }

    // Opens the file with a ReportLog of its own, so the result is what reached the disk and not
    // what the services hold in memory.
    Json GetKept(const char* name) const { return ReportLog(folder_ / "state/reports" / name).GetReports(); }

    // Declared before services_ and so destroyed after it: the services end while their folder
    // still exists.
    support::TemporaryFolder folder_;
    std::optional<LocalServices> services_;
};

TEST_F(PublisherServers, ReportsAreKeptAcrossRestartsAndIncompleteHitsRefused) {
    EXPECT_EQ(Get("affiliate.localhost", "/analytics/affiliate.php?storeId=a&appId=555")->status, 200);
    EXPECT_EQ(
        Post("analytics.localhost", "/collect", {{"v", "1"}, {"tid", "P"}, {"cid", "C"}, {"t", "event"}})
            ->status,
        200);
    // tid and cid are missing here. The count of one at the end shows that this hit was not kept
    // either.
    EXPECT_EQ(Post("analytics.localhost", "/collect", {{"v", "1"}, {"t", "event"}})->status, 400);
    EXPECT_EQ(Get("analytics.localhost", "/collect")->status, 404);
    Restart();

    const Json affiliate = GetKept("affiliate.json");
    ASSERT_EQ(affiliate.size(), 1u);
    EXPECT_EQ(affiliate[0]["path"], "/analytics/affiliate.php");
    EXPECT_EQ(affiliate[0]["fields"]["appId"], "555");
    EXPECT_EQ(GetKept("analytics.json").size(), 1u);
}

TEST_F(PublisherServers, NeitherOneReportNorTheFileOfThemGrowsWithoutBound) {
    // Sends one hit whose size is set by its el field and returns the status. The number goes into
    // cid, to tell later which hits were kept.
    const auto hit = [&](int number, std::size_t size) {
        return Post("analytics.localhost", "/collect",
                    {{"v", "1"},
                     {"tid", "P"},
                     {"cid", std::to_string(number)},
                     {"t", "event"},
                     {"el", std::string(size, 'x')}})
            ->status;
    };
    // Refused as a whole: as this is the first hit, there must be no file after it.
    EXPECT_EQ(hit(0, 1'900'000), 413);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "state/reports/analytics.json"));

    // Each fits, but a hundred of them do not.
    for (int number = 1; number <= 100; ++number) ASSERT_EQ(hit(number, 15'000), 200) << number;
    EXPECT_LE(std::filesystem::file_size(folder_ / "state/reports/analytics.json"), 1'100'000u);
    const Json kept = GetKept("analytics.json");
    // At 15,000 characters each, at most 73 hits fit into 1,100,000 bytes, so some must have gone.
    // More than 50 must remain, so trimming may not simply empty the file.
    ASSERT_GT(kept.size(), 50u);
    EXPECT_LT(kept.size(), 100u);
    EXPECT_EQ(kept.back()["fields"]["cid"], "100");
    // Only the oldest go, and without gaps: if 70 are kept, they are 31 to 100, and 101 - 70 = 31
    // is the first.
    EXPECT_EQ(kept.front()["fields"]["cid"], std::to_string(101 - kept.size()));
}

TEST_F(PublisherServers, TheTrackerNamesTheGameThatSentTheDeviceToTheStore) {
    const std::string start = "/tracker/conversionTracker/api-2_0/startEvent?trackingId=" + std::string(kId) +
                              "&targetBundleId=org.night";
    // Nothing is known of the device before its storeEvent, so this first reply has no source.
    EXPECT_FALSE(ParseBody(Get(kConversions, start)).contains("sourceId"));
    EXPECT_EQ(Get(kConversions,
                  "/tracker/conversionTracker/api-2_0/storeEvent?trackingId=" + std::string(kId) +
                      "&sourceBundleId=org.game&targetBundleId=org.night&splitGroup=A&imageName=b.png")
                  ->status,
              200);
    const Json reply = ParseBody(Get(kConversions, start));
    EXPECT_EQ(reply.value("sourceId", ""), "org.game");
    EXPECT_EQ(reply.value("splitGroup", ""), "A");
    EXPECT_EQ(reply.value("imageName", ""), "b.png");
    // Another device came on its own.
    EXPECT_FALSE(ParseBody(Get(kConversions,
                               "/tracker/conversionTracker/api-2_0/startEvent?trackingId=other&"
                               "targetBundleId=org.night"))
                     .contains("sourceId"));
    // A known event without a trackingId is a bad request; an unknown event is not found even with
    // one.
    EXPECT_EQ(Get(kConversions, "/tracker/conversionTracker/api-2_0/startEvent")->status, 400);
    EXPECT_EQ(Get(kConversions, "/tracker/conversionTracker/api-2_0/other?trackingId=x")->status, 404);
}

TEST_F(PublisherServers, TheTrackerRemembersOnlyTheNewestReferrals) {
    const auto storeEvent = [&](int device, const std::string& image) {
        return Get(kConversions, "/tracker/conversionTracker/api-2_0/storeEvent?trackingId=device" +
                                     std::to_string(device) +
                                     "&sourceBundleId=org.game&targetBundleId=org.night&imageName=" + image)
            ->status;
    };
    // Gives the image that the tracker names for the device, or an empty string when the reply has
    // none.
    const auto source = [&](int device) {
        return ParseBody(Get(kConversions, "/tracker/conversionTracker/api-2_0/startEvent?trackingId=device" +
                                               std::to_string(device) + "&targetBundleId=org.night"))
            .value("imageName", "");
    };
    const std::filesystem::path file = folder_ / "state/conversion_referrals.json";
    // Many small ones: the oldest beyond a few hundred go, and one that comes again is new again.
    for (int device = 0; device < 400; ++device) ASSERT_EQ(storeEvent(device, "a.png"), 200) << device;
    ASSERT_EQ(storeEvent(50, "again.png"), 200);
    EXPECT_EQ(source(399), "a.png");
    EXPECT_EQ(source(50), "again.png");
    EXPECT_EQ(source(0), "");
    // Measured before the large referrals come and compared after them.
    const std::uintmax_t manySmall = std::filesystem::file_size(file);
    // Large ones: within the bytes of a file of reports.
    for (int device = 1000; device < 1200; ++device)
        ASSERT_EQ(storeEvent(device, std::string(6'000, 'x')), 200) << device;
    // 200 images of 6,000 characters make 1,200,000 bytes, more than the limit, so older ones must
    // have gone while the newest, 1199, stays.
    EXPECT_LE(std::filesystem::file_size(file), 1'100'000u);
    EXPECT_EQ(source(1199).size(), 6'000u);
    EXPECT_LT(manySmall, 100'000u);
    Restart();
    EXPECT_EQ(source(1199).size(), 6'000u);
}

TEST_F(PublisherServers, TheIncentivesServerKeepsEachPlayersStatus) {
    const std::string config =
        "/incentives/1.0/config/x86_64/Offers-3.2-526/org.brellivantor.game/" + std::string(kId);
    EXPECT_EQ(ParseBody(Get(kIncentives, config))["incentive"]["status"], "available");
    // A plain GET sets the status, and the config read after the restart must show it.
    EXPECT_EQ(ParseBody(Get(kIncentives, "/incentives/1.0/status/pending/" + std::string(kId)))["status"],
              "pending");
    Restart();
    EXPECT_EQ(ParseBody(Get(kIncentives, config))["incentive"]["status"], "pending");

    // A path that climbs out with dots, a status that a request may not set, and an id with an
    // encoded space. Which error code each gets is left open.
    for (const char* refused :
         {"/incentives/1.0/status/awarded/../../x", "/incentives/1.0/status/available/a",
          "/incentives/1.0/status/pending/a%20b"}) {
        EXPECT_GE(Get(kIncentives, refused)->status, 400) << refused;
    }
    EXPECT_EQ(ParseBody(Get(kIncentives, config))["incentive"]["status"], "pending");
    const auto page =
        Get(kIncentives, "/incentives/1.0/availableDialog/en-US/1280x720/.game/.incentivetest/night");
    EXPECT_EQ(page->status, 200);
    // The page must carry the address that sets the pending status, with the prefix incentives- in
    // front of its scheme.
    EXPECT_NE(page->body.find("incentives-http://incentives.localhost/incentives/1.0/status/pending"),
              std::string::npos);
    EXPECT_EQ(Get(kIncentives, "/incentives/1.0/otherDialog/en-US/1x1/a/b/c")->status, 404);
}

}  // namespace
}  // namespace localservices
