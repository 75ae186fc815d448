/*
 * Drives the main menu against a share service whose result the test decides, once for a share
 * that succeeds and once for one that fails, and checks when the Share button can be seen. The
 * factory hands out a HeldShare that returns the task of a source kept by the test, so a share
 * stays pending until that source is given a result or an exception.
 */
#include <gtest/gtest.h>

#include <system_error>

#include "base/task.hpp"
#include "game/screens/menu/main_menu_screen.hpp"
#include "game/services/platform/aux_platform_service.hpp"
#include "game/services/platform/platform_factory.hpp"
#include "popup_fixture.hpp"

namespace game {
namespace {

/// A share sheet whose every share ends when the test says so.
class HeldShare final : public SharePlatform {
public:
    explicit HeldShare(std::shared_ptr<TaskSource<>> end) : end_(std::move(end)) {}
    Task<> ShareAsync(std::string, std::string, bool) override { return end_->GetTask(); }

private:
    std::shared_ptr<TaskSource<>> end_;
};

class MainMenuShare : public PopupFixture {
protected:
    // PlatformFactory::Current() outlives the test, so it is reset here; otherwise later tests
    // would still get the HeldShare.
    ~MainMenuShare() override { PlatformFactory::Current() = {}; }
};

TEST_F(MainMenuShare, TheButtonIsAwayWhileSharingAndComesBackOnlyWhenTheShareWentThrough) {
    const struct {
        const char* name;
        bool fails;
    } cases[] = {{"shared", false}, {"failed", true}};
    const auto end = std::make_shared<TaskSource<>>();
    PlatformFactory::Current().share.Set([end] { return std::make_unique<HeldShare>(end); });
    for (const auto& c : cases) {
        *end = {};
        const auto menu = layer->Add<MainMenuScreen>();
        menu->Show();
        Step();
        const UiElementPtr share = menu->FindChild("Share");
        ASSERT_TRUE(share && share->IsVisible()) << c.name;

        Tap(*share);
        EXPECT_FALSE(share->IsVisible()) << c.name;
        if (c.fails) {
            end->SetException(std::make_exception_ptr(
                std::system_error(std::make_error_code(std::errc::io_error), "no picture of the screen")));
        } else {
            end->SetResult();
        }
        // Between the tap and this point the button was hidden; a failed share leaves it hidden
        // without halting the game.
        Step(2);
        EXPECT_EQ(share->IsVisible(), !c.fails) << c.name;
        EXPECT_FALSE(mainGame->IsHalted()) << c.name;
        menu->Release();
        menu->SetParent(nullptr);
    }
}

}  // namespace
}  // namespace game
