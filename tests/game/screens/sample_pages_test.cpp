#include "popup_fixture.hpp"  // keep
#include "game/progression/cars/car_catalog_entry.hpp"  // keep
namespace game {
namespace {

RectangleF GetArea(const UiElement& element) {
    const Vector2 corner = element.ToGlobal(0, 0);
    return {corner.x, corner.y, corner.x + element.GetWidth(), corner.y + element.GetHeight()};
}

/// With BRELLIVANTOR_SHOTS set to a folder, the pages are also saved there as pictures.
class SamplePages : public PopupFixture, public ::testing::WithParamInterface<Point> {
protected:
    SamplePages() : PopupFixture(GetParam()) {}

    void SaveShot(const std::string& name) {
        const char* folder = std::getenv("BRELLIVANTOR_SHOTS");
        if (!folder) return;
        mainGame->StepDraw();
        platform.SaveScreenshot(fmt::format("{}/{}-{}.png", folder, GetParam().x, name));
    }

    /// Every text and button is on the screen, and no two of them touch.
    void ExpectTidy(UiElement& page) {
        const auto parts = playtest::FindAll(page, [](const UiElement& element) {
            if (element.GetEffectiveOpacity() == 0) return false;
            return !element.GetDisplayedText().empty() || dynamic_cast<const TextButton*>(&element);
        });
        for (const UiElementPtr& part : parts) {
            const RectangleF a = GetArea(*part);
            // Tabs hang from the top edge.
            EXPECT_TRUE(a.left >= 0 && a.top >= UiStyle::CornerButtonPosition.y && a.right <= ScreenSize().x &&
                        a.bottom <= ScreenSize().y) << part->ToString() << part->GetDisplayedText();
            for (const UiElementPtr& other : parts) {
                if (other >= part || part->ContainsDescendant(other) || other->ContainsDescendant(part)) continue;
                const RectangleF b = GetArea(*other);
                const bool apart = std::min(a.right, b.right) - std::max(a.left, b.left) < 1 ||
                                   std::min(a.bottom, b.bottom) - std::max(a.top, b.top) < 1;
                EXPECT_TRUE(apart) << part->GetDisplayedText() << " touches " << other->GetDisplayedText();
            }
        }
    }
};

TEST_P(SamplePages, AreTidyAndHaveTheirPictures) {
    const auto road = layer->Add<ColorPanel>();
    road->SetSize(ScreenSize());
    road->SetColor({104, 110, 118});
    for (const SamplePage& sample : GetLevelSamplePages()) {
        SCOPED_TRACE(sample.name);
        logLines.clear();
        const UiElementPtr page = Open(sample.create());
        Wait(sample.name == "race-display" ? 1000 : 3400);
        ExpectTidy(*page);
        EXPECT_FALSE(Logged("region"));
        SaveShot(sample.name);
        EngineServices::UiHost->Close(page);
    }
}

TEST_P(SamplePages, ShopsAndThePrizeBoardAreTidy) {
    const auto store = layer->Add<StoreItemScreen>();
    store->Show();
    Step();
    SaveShot("currency-store");
    store->Hide();

    for (int i : {1, 2, 4, 8}) ProfileRoot::Cars().GetEntries().at(i)->SetUnlocked(true);
    const auto cars = layer->Add<CarSelectScreen>();
    cars->Show();
    Step();
    ExpectTidy(*cars->GetBackButton());
    SaveShot("car-select");

    const auto popup = Open(std::make_shared<PrizePickPopup>(true));
    Tap("Pay");
    Wait(800);
    ExpectTidy(*popup);
    SaveShot("prize-board");
    for (const auto& card : popup->GetChild<PrizeBoard>("PrizeBoard")->GetCards()) {
        if (card->GetSlot().GetKind() == RewardKind::Car) Tap(*card);
    }
    Wait(1500);
    SaveShot("prize-won");
}

INSTANTIATE_TEST_SUITE_P(Sizes, SamplePages, ::testing::Values(Point{1024, 768}, Point{1280, 720}, Point{1920, 1080}),
                         [](const auto& size) { return fmt::format("{}x{}", size.param.x, size.param.y); });

using LeavingEarly = PopupFixture;

// Finds its faults under the sanitizers.
TEST_F(LeavingEarly, LeavesNothingRunningAndInputOn) {
    Step(2);
    const std::size_t animationsBefore = EngineServices::AnimationManager->GetCount();
    for (const SamplePage& sample : GetLevelSamplePages()) {
        for (const int frames : {0, 8, 30, 50}) {
            const auto scene = EngineServices::UiHost->AddLayer("Scene");
            EngineServices::UiHost->Show(sample.create());
            Step(frames);
            EngineServices::UiHost->RemoveLayer(scene);
        }
        Wait(100);
        EXPECT_TRUE(EngineServices::InputManager->IsEnabled()) << sample.name;
        EXPECT_EQ(EngineServices::AnimationManager->GetCount(), animationsBefore) << sample.name;
    }
    Wait(4000);
}

}  // namespace

}  // namespace game
