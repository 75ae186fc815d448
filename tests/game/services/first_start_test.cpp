#include <gtest/gtest.h>

#include "game/services/terms/terms_service.hpp"
#include "host/views/modal_query.hpp"
#include "localservices/local_services.hpp"
#include "playtest/driver/driver.hpp"

namespace game {
namespace {

bool IsCriteriaMet() {
    return TermsService::Instance && TermsService::Instance->IsCriteriaMet();
}

TEST(FirstStart, AsksForTheTermsOnceEvenWhileTheirServerHangs) {
    playtest::Driver driver({.acceptTerms = false});
    driver.GetLocalServices().SetFault(localservices::Fault::Stall, "terms.localhost", "/");
    ASSERT_TRUE(driver.AdvanceUntil([] { return host::FindOnTopModal("Accept").has_value(); }));
    const std::string startScene = driver.GetSceneKey();
    const auto hasMovedOn = [&] { return IsCriteriaMet() && driver.GetSceneKey() != startScene; };
    driver.SetFocus(false);
    driver.SetFocus(true);
    EXPECT_FALSE(driver.AdvanceUntil(hasMovedOn, TimeSpan::FromSeconds(2)));

    driver.Tap("Accept");
    ASSERT_TRUE(driver.AdvanceUntil(hasMovedOn));
    const std::string menuScene = driver.GetSceneKey();

    driver.Restart();
    EXPECT_TRUE(driver.AdvanceUntil([&] { return IsCriteriaMet() && driver.GetSceneKey() == menuScene; }));
    EXPECT_FALSE(host::FindOnTopModal("Accept"));
}

}  // namespace
}  // namespace game
