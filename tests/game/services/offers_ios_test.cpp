/*
 * Takes one OffersIOS through Init, Show, Hide and Close and back to Init, and checks it against
 * the static state of the offer sessions that it starts and ends. Show does nothing until Init has
 * run, and Close also removes the shared private session.
 */
#include "game/services/ios/offers_ios.hpp"

#include "game/services/offers/offers_service.hpp"

#include "base/frame_disposal.hpp"
#include "host/net/http_client.hpp"
#include "publisher/offers/session/offer_session.hpp"
#include "publisher/offers/session/offers_private_session.hpp"
#include "support/host/host_fixture.hpp"

namespace game {
namespace {

class OffersIOSTest : public support::HostFixture {
protected:
    ~OffersIOSTest() override {
        // Runs before the member and the base fixture are destroyed, so the shared session ends
        // while the host still exists.
        offers.Close();
        FrameDisposal::Flush();
    }

    OffersIOS offers;
};

TEST_F(OffersIOSTest, OneWrapperFrontsTheSessionUntilItIsClosed) {
    EXPECT_FALSE(offers.GetWrapper());
    offers.Show();  // before Init: nothing
    wrappers::WuxOffersWrapper* wrapper = offers.Init(OffersService::kThemeName);
    ASSERT_TRUE(wrapper);
    EXPECT_EQ(offers.GetWrapper(), wrapper);
    // A second Init keeps the first wrapper, even under another name.
    EXPECT_EQ(offers.Init("other"), wrapper);
    EXPECT_TRUE(offers::OfferSession::IsSessionActive());
    ASSERT_TRUE(
        WaitUntil([] { return offers::OffersPrivateSession::SharedInstance().OfferDataAvailable(); }));

    offers.Show();
    EXPECT_TRUE(offers::OfferSession::IsUIActive());  // the first showing waits for its time
    offers.Hide();
    EXPECT_FALSE(offers::OfferSession::IsUIActive());

    offers.Close();
    EXPECT_FALSE(offers.GetWrapper());
    EXPECT_FALSE(offers::OffersPrivateSession::HasSharedInstance());
    offers.Hide();
    offers.Init(OffersService::kThemeName);
    EXPECT_NE(offers.GetWrapper(), nullptr);
    EXPECT_TRUE(offers::OfferSession::IsSessionActive());
}

}  // namespace
}  // namespace game
