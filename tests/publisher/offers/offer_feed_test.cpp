/*
 * Follows an offer feed from its JSON text to the order in which offers and pictures are handed
 * out. ReadFeed() wraps fragments into a whole reply, so the tests go through the real parser.
 * Tests that touch files point the global data folder at a temporary one, and rotation tests share
 * a store, through which a provider remembers its place between calls. Where draws are counted,
 * the shared random source is seeded first so that the counts repeat.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/data_folder.hpp"
#include "base/random_source.hpp"
#include "publisher/offers/feed/offer_list_providers.hpp"
#include "publisher/offers/feed/offers_http.hpp"
#include "publisher/offers/feed/package_folders.hpp"
#include "support/base/temporary_folder.hpp"

namespace offers {
namespace {

// The fragments are pasted in as they are, so each must be valid JSON by itself: "[]" alone
// becomes {"data": {"offers": [], "offerConfig": {}}}. A refused reply is recorded as a failure
// and gives null.
std::shared_ptr<OffersServerData> ReadFeed(std::string_view offers, std::string_view config = "{}") {
    const std::string body = std::string(R"({"data": {"offers": )") + std::string(offers) +
                             R"(, "offerConfig": )" + std::string(config) + "}}";
    auto reply = OffersServerData::FromReply(body);
    EXPECT_TRUE(reply) << body;
    return reply ? std::make_shared<OffersServerData>(std::move(*reply)) : nullptr;
}

std::vector<std::string> IdentifiersOf(const OfferList& offers) {
    std::vector<std::string> identifiers;
    for (const auto& offer : offers) identifiers.push_back(offer->GetIdentifier());
    return identifiers;
}

TEST(OfferFeed, MembersOfTheWrongTypeCountAsAbsent) {
    const auto feed = ReadFeed(
        R"([{"id": 42, "type": "weblink", "href": ["x"], "embeddedWebView": 1, "weightedPriority": "2",
             "imageBundles": [{"imageUrl": "http://a/1.png", "weight": true}, "junk", {"imageUrl": 7}],
             "assetLimit": null},
            {"id": {"nested": 1}, "transitionType": 5},
            "not an offer"])",
        R"({"enforceOrder": 1, "firstOfferWait": "10", "greyBackground": 0, "telemetryThrottle": 100,
            "rotationAlgorithm": 4, "maxConcurrentImageDownloads": 2})");
    // The bare string in the list is dropped, while an object stays an offer even if none of its
    // members can be used. The picture bundles follow the same rule: "junk" goes, and the one
    // whose address is 7 stays without an address.
    ASSERT_EQ(feed->offers.size(), 2u);
    const OfferData& first = *feed->offers[0];
    // A number is accepted as an id and turned into text. That is not so for a picture's address,
    // where 7 counts as absent.
    EXPECT_EQ(first.identifier, "42");
    EXPECT_FALSE(first.href);
    // Numbers and booleans stand in for each other: 1 is read as true here, and true as a weight
    // of 1.0 below. Strings are not converted, so "2" is no priority.
    EXPECT_EQ(first.embedded, true);
    EXPECT_FALSE(first.weightedPriority);
    ASSERT_EQ(first.imageBundles.size(), 2u);
    EXPECT_EQ(first.imageBundles[0]->weight, 1.0);
    EXPECT_FALSE(first.imageBundles[1]->imageUrl);
    EXPECT_FALSE(first.assetLimit);
    EXPECT_FALSE(feed->offers[1]->identifier);
    // This member falls back to a name of its own, where others are simply left empty.
    EXPECT_EQ(feed->offers[1]->transitionType, "none");

    const OfferConfig& config = *feed->offerConfig;
    EXPECT_TRUE(config.releaseOffersInOrder);
    EXPECT_FALSE(config.firstOfferWait);
    EXPECT_EQ(config.greyBackground, false);
    EXPECT_EQ(config.telemetryThrottle, 100);
    // The number 4 is not a name, so the algorithm is the same as if none had been given.
    EXPECT_EQ(config.GetDecodedRotationAlgorithm(), RotationAlgorithm::Default);
    EXPECT_EQ(config.concurrentImageDownloadMax, 2);

    // Without an object under "data" there is no feed at all, even if offers are found at the top
    // level.
    for (const char* body : {"", "[]", R"({"data": []})", "{\"data\": {", R"({"offers": []})"})
        EXPECT_FALSE(OffersServerData::FromReply(body)) << body;
    // Once that object is there, members of the wrong type only leave the list empty and the
    // configuration absent.
    const auto odd = OffersServerData::FromReply(R"({"data": {"offers": 3, "offerConfig": "x"}})");
    ASSERT_TRUE(odd);
    EXPECT_TRUE(odd->offers.empty());
    EXPECT_FALSE(odd->offerConfig);
}

TEST(OfferFeed, ConfigurationNamesAreMatchedExactly) {
    const struct {
        const char* streams;
        bool tendrivox, events, pageViews, affiliate, conversion;
    } streams[] = {{"ea", false, true, false, true, false},
                   {"cevao", true, true, true, true, true},
                   {"CEVAO", false, false, false, false, false},
                   {nullptr, false, false, false, false, false}};
    // Case counts: "cevao" turns on all five streams and "CEVAO" none. The last row leaves the
    // member unset, and gtest prints its null pointer as "(null)".
    for (const auto& c : streams) {
        OfferConfig config;
        if (c.streams) config.telemetryStreams = c.streams;
        EXPECT_EQ(config.IsTelemetryStreamTendrivoxEnabled(), c.tendrivox) << c.streams;
        EXPECT_EQ(config.IsTelemetryStreamGoogleEventsEnabled(), c.events) << c.streams;
        EXPECT_EQ(config.IsTelemetryStreamGooglePageViewsEnabled(), c.pageViews) << c.streams;
        EXPECT_EQ(config.IsTelemetryStreamAffiliateEnabled(), c.affiliate) << c.streams;
        EXPECT_EQ(config.IsTelemetryStreamConversionEnabled(), c.conversion) << c.streams;
    }

    const struct {
        std::optional<std::string> name;
        RotationAlgorithm algorithm;
    } algorithms[] = {{{}, RotationAlgorithm::Default},
                      {"ORDERED_LIST", RotationAlgorithm::OrderedList},
                      {"ROUND_ROBIN", RotationAlgorithm::RoundRobin},
                      {"COMPLETELY_RANDOM", RotationAlgorithm::CompletelyRandom},
                      {"WEIGHTED_RANDOM", RotationAlgorithm::WeightedRandom},
                      {"round_robin", RotationAlgorithm::Default}};
    // An absent name and one in the wrong case both end at the default; neither is an error.
    for (const auto& c : algorithms) {
        OfferConfig config;
        config.rotationAlgorithm = c.name;
        EXPECT_EQ(config.GetDecodedRotationAlgorithm(), c.algorithm) << c.name.value_or("absent");
    }
    OfferConfig config;
    config.imageDownloadPolicy = "FIRST_IMAGE_PRIORITY";
    EXPECT_EQ(config.GetDecodedImageDownloadPolicy(), ImageDownloadPolicy::FirstImagePriority);
    config.imageDownloadPolicy = "first_image_priority";
    EXPECT_EQ(config.GetDecodedImageDownloadPolicy(), ImageDownloadPolicy::Default);
}

class OfferDataTest : public ::testing::Test {
protected:
    OfferDataTest() { DataFolder::Set(folder.GetPath()); }
    // The data folder is global. It is reset in the body of the destructor, before the temporary
    // folder is destroyed, so it does not go on naming a folder that is gone.
    ~OfferDataTest() override { DataFolder::Reset(); }

    support::TemporaryFolder folder;
};

TEST_F(OfferDataTest, ShowsAtMostItsLimitOfPicturesThatHaveArrived) {
    const std::string five = R"([{"imageUrl": "1"}, {"imageUrl": "2"}, {"imageUrl": "2"}, {"imageUrl": "4"},
                                 {"imageUrl": "5"}])";
    // An absent, zero or negative limit falls back to three. Any result is then capped by the
    // number of bundles: 4 of 5 gives 4, and 10 of 2 gives 2. 1e300 fits no integer type, so it
    // has to be capped while it is still a floating-point number.
    const struct {
        const char* limit;
        const char* bundles;
        std::size_t most;
    } cases[] = {{"0", five.c_str(), 3},    {"10", R"([{"imageUrl": "1"}, {"imageUrl": "2"}])", 2},
                 {"null", five.c_str(), 3}, {"4", five.c_str(), 4},
                 {"-2", five.c_str(), 3},   {"1e300", five.c_str(), 5}};
    for (const auto& c : cases) {
        const auto feed = ReadFeed(std::string(R"([{"id": "a", "type": "weblink", "assetLimit": )") +
                                   c.limit + R"(, "imageBundles": )" + c.bundles + "}]");
        EXPECT_EQ(feed->offers[0]->GetMaximumNumberOfImagesToDisplay(), c.most) << c.limit;
    }

    const auto feed =
        ReadFeed(std::string(R"([{"id": "a", "type": "weblink", "imageBundles": )") + five + "}]");
    OfferData& offer = *feed->offers[0];
    std::vector<OfferImagesUpdate> updates;
    // Declared after the list its callback writes to, so it is destroyed before that list.
    const Subscription watching =
        offer.ImagesUpdated.Subscribe([&](const OfferImagesUpdate& update) { updates.push_back(update); });
    EXPECT_FALSE(offer.IsReadyToDisplay());

    // No limit is given, so three bundles are in reach: "1", "2" and the second "2". The address
    // "5" belongs to the fifth bundle.
    const auto picture = std::make_shared<const Image>(1, 1);
    offer.ImageDownloaded(picture, "2");  // both bundles of that address
    offer.ImageDownloaded(picture, "5");  // beyond the limit
    EXPECT_EQ(offer.GetOfferImages().size(), 2u);
    // Picture "1" has not arrived, so an offer is ready without its full set.
    EXPECT_TRUE(offer.IsReadyToDisplay());
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[0].identifier, "a");
    EXPECT_EQ(updates[0].imageLimit, 3u);

    offer.ImageDownloaded(nullptr, "2");  // a broken picture clears what was there
    EXPECT_TRUE(offer.GetOfferImages().empty());
    // Clearing is announced as well, with neither a picture nor a limit in the update.
    EXPECT_FALSE(updates.back().image);
    EXPECT_FALSE(updates.back().imageLimit);
}

TEST_F(OfferDataTest, AnInterstitialIsReadyOnlyWithItsPageAndASafeName) {
    const auto feed =
        ReadFeed(R"([{"id": "tour", "type": "interstitial", "imageBundles": [{"imageUrl": "1"}]},
                                    {"id": "../../escape", "type": "interstitial", "imageBundles": [{"imageUrl": "1"}]}])");
    // Both offers get their picture, so only the page folder and the name can make a difference
    // below.
    for (const auto& offer : feed->offers) offer->ImageDownloaded(std::make_shared<const Image>(1, 1), "1");
    const OfferData& tour = *feed->offers[0];
    EXPECT_FALSE(tour.IsReadyToDisplay());
    // Nothing but the disk changes between the two checks, so readiness is looked up at each call,
    // and an empty folder is enough.
    std::filesystem::create_directories(tour.GetInterstitialDirectory());
    EXPECT_TRUE(tour.IsReadyToDisplay());
    EXPECT_TRUE(tour.GetInterstitialDirectory().string().starts_with(folder.GetPath().string()));

    const OfferData& escape = *feed->offers[1];
    EXPECT_TRUE(escape.GetInterstitialDirectory().empty());
    // Makes a folder that such an id might reach, so that a missing folder is not what keeps the
    // offer from being ready.
    std::filesystem::create_directories(folder / "escape");
    EXPECT_FALSE(escape.IsReadyToDisplay());
}

TEST_F(OfferDataTest, OnlyPlainNamesMayNameFiles) {
    for (const char* good : {"night_pack", "a", "v1.2-b", "A9"}) EXPECT_TRUE(IsSafeOfferId(good)) << good;
    // Dots are accepted inside a name, as in "v1.2-b", but not at either end. Separators, colons,
    // spaces and letters outside ASCII are refused anywhere.
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", ".hidden", "end.", "c:x", "sp ace", "é"})
        EXPECT_FALSE(IsSafeOfferId(bad)) << bad;
    // Each character is allowed here; it is the length that is refused.
    EXPECT_FALSE(IsSafeOfferId(std::string(200, 'a')));
    // Archives and pages have different parents, so a page whose id is "a.zip" cannot fall on an
    // archive of that name.
    EXPECT_NE(GetInterstitialArchiveFile("a.zip").parent_path(),
              GetInterstitialPageFolder("a").parent_path());
}

class RotationTest : public OfferDataTest {
protected:
    // Shared with the provider, so a test can read the stored index and also replace it.
    std::shared_ptr<DataStore> store = std::make_shared<DataStore>();
};

TEST_F(RotationTest, RoundRobinStartsOneFurtherEachTimeAndWraps) {
    auto feed =
        ReadFeed(R"([{"id": "1"}, {"id": "2"}, {"id": "3"}])", R"({"rotationAlgorithm": "ROUND_ROBIN"})");
    const auto provider = OfferListProviderFactory::OfferListProviderForOffersServerData(feed, store);
    // The stored number is the start that was just used, not the next one. An empty store starts
    // at 0; after that the start moves on by one and wraps, so 2 is followed by 0.
    const struct {
        std::vector<std::string> order;
        int stored;
    } calls[] = {{{"1", "2", "3"}, 0}, {{"2", "3", "1"}, 1}, {{"3", "1", "2"}, 2}, {{"1", "2", "3"}, 0}};
    for (const auto& call : calls) {
        EXPECT_EQ(IdentifiersOf(*provider->GetOfferList()), call.order);
        EXPECT_EQ(store->GetDictionary()["RoundRobin_LastIndex"], call.stored);
    }
    // An index outside the list is thrown away, not wrapped: 7 would otherwise go on to 8, which
    // leaves 2 when divided by 3 and would start at "3".
    for (const Json& stored : {Json(7), Json(-3), Json("x")}) {
        store->GetDictionary()["RoundRobin_LastIndex"] = stored;
        EXPECT_EQ(IdentifiersOf(*provider->GetOfferList()), (std::vector<std::string>{"1", "2", "3"}))
            << stored;
        EXPECT_EQ(store->GetDictionary()["RoundRobin_LastIndex"], 0);
    }
    // The provider shares this feed, so it sees the change at once, and it answers with null, not
    // with an empty list.
    feed->offers.clear();
    EXPECT_FALSE(provider->GetOfferList());
}

TEST_F(RotationTest, EveryProviderListsEachOfferOnce) {
    RandomSource::Shared().Seed(11);
    for (const char* algorithm :
         {"ORDERED_LIST", "ROUND_ROBIN", "COMPLETELY_RANDOM", "WEIGHTED_RANDOM", "other"}) {
        // The weights are positive, zero, absent and negative, and none of them may drop or repeat
        // an offer. The feed is read anew for each algorithm, as a weighted pick can write raised
        // weights back into it.
        auto feed = ReadFeed(R"([{"id": "a", "weightedPriority": 5}, {"id": "b", "weightedPriority": 0},
                                  {"id": "c"}, {"id": "d", "weightedPriority": -1}])",
                             std::string(R"({"rotationAlgorithm": ")") + algorithm + "\"}");
        const auto provider = OfferListProviderFactory::OfferListProviderForOffersServerData(feed, store);
        for (int call = 0; call < 20; ++call) {
            auto identifiers = IdentifiersOf(*provider->GetOfferList());
            // Sorted because the order differs by algorithm and by call; only the set of offers is
            // compared.
            std::ranges::sort(identifiers);
            EXPECT_EQ(identifiers, (std::vector<std::string>{"a", "b", "c", "d"})) << algorithm;
        }
    }
}

TEST(WeightedPick, OddsFollowTheWeights) {
    RandomSource::Shared().Seed(3);
    const auto countFirst = [](std::optional<double> first, std::optional<double> second, int draws) {
        int count = 0;
        for (int i = 0; i < draws; ++i) {
            // Fresh copies for each draw, since the pick works through pointers and may change
            // what they point to.
            std::optional<double> a = first;
            std::optional<double> b = second;
            std::vector<std::optional<double>*> weights{&a, &b};
            if (PickWeightedIndex(weights) == 0) ++count;
        }
        return count;
    };
    // One part in four of 40,000 draws is 10,000. The standard deviation is about 87, so a margin
    // of 400 leaves ample room for chance.
    EXPECT_NEAR(countFirst(1.0, 3.0, 40000), 10000, 400);
    EXPECT_NEAR(countFirst(0.0, 1.0, 42000), 2000, 200);  // 0 is raised to 0.05: one in 21
    // An absent weight counts as 1.0, so the two share the draws evenly, unlike a weight of 0.
    EXPECT_NEAR(countFirst({}, 1.0, 40000), 20000, 500);

    std::optional<double> zero = 0.0;
    std::optional<double> huge = 1e30;
    std::vector<std::optional<double>*> weights{&zero, &huge};
    PickWeightedIndex(weights);
    EXPECT_EQ(zero, kSmallestWeight);  // the record keeps the raised weight
    // Comparisons with NaN are false, so a search that waits for one to hold could run past the
    // end. The answer must still be a valid index.
    std::optional<double> nan = std::nan("");
    std::vector<std::optional<double>*> odd{&nan};
    EXPECT_EQ(PickWeightedIndex(odd), 0u);
}

TEST(WeightedPick, LopsidedWeightsStillOrderQuickly) {
    auto feed = std::make_shared<OffersServerData>();
    for (int i = 0; i < 200; ++i) {
        auto offer = std::make_shared<OfferData>();
        offer->identifier = std::to_string(i);
        // The other 199 offers weigh 0.05 each once raised, 9.95 together against 1e12. So offer
        // "0" comes first all but surely, even without a seed. After that, a method that kept
        // drawing from the full list until it met a new offer would hardly ever finish.
        offer->weightedPriority = i == 0 ? 1e12 : 0.0;
        feed->offers.push_back(offer);
    }
    WeightedRandomOfferListProvider provider(feed);
    const auto order = provider.GetOfferList();
    ASSERT_EQ(order->size(), 200u);
    EXPECT_EQ(order->front()->GetIdentifier(), "0");
}

TEST(ImageDownloadPolicy, FirstPicturesComeFirstOnlyWhenAsked) {
    const auto feed = ReadFeed(R"([{"id": "A", "imageBundles": [{"imageUrl": "a1"}, {"imageUrl": "a2"}]},
                                    {"id": "N"},
                                    {"id": "B", "imageBundles": [{"imageUrl": "b1"}, {"imageUrl": "b2"}]}])");
    // The offer "N" has no pictures and so adds nothing to any of the lists.
    const auto urlsOf = [](const OfferList& offers, const OfferConfig* config) {
        std::vector<std::string> urls;
        const auto policy =
            OfferImageQueueDownloadPolicyFactory::OfferImageQueueDownloadPolicyForOffers(offers, config);
        for (const auto& resource : policy->OfferImageResourcesToRequest()) urls.push_back(resource.imageUrl);
        return urls;
    };
    OfferConfig config;
    config.imageDownloadPolicy = "FIRST_IMAGE_PRIORITY";
    // The first picture of each offer goes ahead, then the rest follow offer by offer.
    EXPECT_EQ(urlsOf(feed->offers, &config), (std::vector<std::string>{"a1", "b1", "a2", "b2"}));
    config.imageDownloadPolicy = "OFFER_ORDER";
    EXPECT_EQ(urlsOf(feed->offers, &config), (std::vector<std::string>{"a1", "a2", "b1", "b2"}));
    // Without a configuration the pictures of one offer stay together, the same as for
    // "OFFER_ORDER".
    EXPECT_EQ(urlsOf(feed->offers, nullptr), (std::vector<std::string>{"a1", "a2", "b1", "b2"}));
    // Built directly, without the factory, to show that an empty list asks for nothing.
    EXPECT_TRUE(
        FirstImagePriorityOfferImageDownloadPolicy(OfferList{}).OfferImageResourcesToRequest().empty());
}

}  // namespace
}  // namespace offers
