/*
 * Starts the whole game through the playtest driver and follows the terms dialog from the first
 * launch to later ones. The driver leaves the terms unaccepted; a test waits for the dialog,
 * answers it by tap, button or key, and watches both the terms service and the scene. Restarts
 * show that an answer is remembered and when a new version brings the question back.
 */
#include <gtest/gtest.h>

#include "base/config.hpp"
#include "game/services/terms/terms_service.hpp"
#include "host/host.hpp"
#include "host/net/http_client.hpp"
#include "host/views/modal_query.hpp"
#include "localservices/local_services.hpp"
#include "playtest/driver/driver.hpp"

namespace game {
namespace {

// The driver may ask before the service exists, hence the check of the pointer.
bool IsCriteriaMet() {
    return TermsService::Instance && TermsService::Instance->IsCriteriaMet();
}

TEST(FirstStart, AsksForTheTermsOnceEvenWhileTheirServerHangs) {
    playtest::Driver driver({.acceptTerms = false});
    driver.GetLocalServices().SetFault(localservices::Fault::Stall, "terms.localhost", "/");
    ASSERT_TRUE(driver.AdvanceUntil([] { return host::FindOnTopModal("Accept").has_value(); }));
    const std::string startScene = driver.GetSceneKey();
    // Both halves are needed: the terms must be met and the game must have left its first scene.
    const auto hasMovedOn = [&] { return IsCriteriaMet() && driver.GetSceneKey() != startScene; };
    driver.SetFocus(false);
    driver.SetFocus(true);
    // Losing and regaining the focus must not pass for an acceptance, so this wait is expected to
    // run out.
    EXPECT_FALSE(driver.AdvanceUntil(hasMovedOn, TimeSpan::FromSeconds(2)));

    // The answer comes half a second after the screen has gone, and the start waits for it.
    driver.Tap("Accept");
    // 400 ms fall short of the half second; the wait of up to 200 ms below reaches 600 and so
    // covers it.
    driver.Advance(TimeSpan::FromMilliseconds(400));
    EXPECT_FALSE(IsCriteriaMet());
    EXPECT_TRUE(TermsService::Instance->IsShowRequested());
    EXPECT_EQ(driver.GetSceneKey(), startScene);
    ASSERT_TRUE(driver.AdvanceUntil(IsCriteriaMet, TimeSpan::FromMilliseconds(200)));
    EXPECT_FALSE(TermsService::Instance->IsShowRequested());
    ASSERT_TRUE(driver.AdvanceUntil(hasMovedOn));
    const std::string menuScene = driver.GetSceneKey();

    driver.Restart();
    EXPECT_TRUE(driver.AdvanceUntil([&] { return IsCriteriaMet() && driver.GetSceneKey() == menuScene; }));
    EXPECT_FALSE(host::FindOnTopModal("Accept"));
}

TEST(FirstStart, AControllerOrAKeyAcceptsAndANewVersionAsksAtTheStartAfterItCame) {
    playtest::Driver driver({.acceptTerms = false});
    const auto asks = [] { return host::FindOnTopModal("Accept").has_value(); };
    const auto hasMovedOn = [&] { return IsCriteriaMet() && !asks(); };
    ASSERT_TRUE(driver.AdvanceUntil(asks));
    driver.PressButton(Buttons::A);
    ASSERT_TRUE(driver.AdvanceUntil(hasMovedOn));

    // New terms are fetched two weeks on; that start has already let the player in.
    Config::Current().Set("terms.version", "2");
    // Fifteen days are past the two weeks after which the terms are fetched again.
    driver.Restart(TimeSpan::FromDays(15));
    EXPECT_TRUE(driver.AdvanceUntil(IsCriteriaMet));
    EXPECT_FALSE(asks());
    // The fetch has to finish before the restart, or the next start would not know of version 2
    // and would not ask.
    ASSERT_TRUE(driver.AdvanceUntil([] { return host::Host::Instance->GetHttp().GetPendingCount() == 0; }));
    driver.Restart();
    ASSERT_TRUE(driver.AdvanceUntil(asks));
    EXPECT_FALSE(IsCriteriaMet());
    driver.PressKey(Keys::Enter);
    ASSERT_TRUE(driver.AdvanceUntil(hasMovedOn));

    driver.Restart();
    EXPECT_TRUE(driver.AdvanceUntil(IsCriteriaMet));
    EXPECT_FALSE(asks());
}

}  // namespace
}  // namespace game
