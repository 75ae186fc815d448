/*
 * Runs the whole game under a test's control, with the platform factory emptied but for a commands
 * object that records. The constructor seeds the shared random source, collects the log and
 * registers that object; Make then builds a game on top, Start also loads the save, and Restart
 * closes the game before starting again. Every new game passes through Kill, so alerts of the last
 * one do not reach it.
 */
#include "support/game/game_fixture.hpp"

#include <algorithm>

#include "base/log.hpp"
#include "base/random_source.hpp"
#include "game/core/game_manager.hpp"
#include "game/services/platform/platform_factory.hpp"

namespace support {
namespace {

using namespace game;

// Writes into the fixture's own lists, so opened URLs are kept across restarts.
class RecordingCommands final : public CommandsPlatform {
public:
    RecordingCommands(std::vector<AlertRequest>& alerts, std::vector<std::string>& urls)
        : alerts_(alerts), urls_(urls) {}

    bool OpenUrl(const std::string& url) override {
        urls_.push_back(url);
        return true;
    }
    void ShowAlert(AlertRequest request) override { alerts_.push_back(std::move(request)); }
    int GetDeviceKind() const override { return 0; }

private:
    std::vector<AlertRequest>& alerts_;
    std::vector<std::string>& urls_;
};

}  // namespace

GameFixture::GameFixture(Point size, bool sound)
    : platform(size, sound), calendar(DateTime(2025, 3, 12, 10)) {
    RandomSource::Shared().Seed(1);
    logSink_ = AddLogSink([this](LogLevel, std::string_view line) { logLines.emplace_back(line); });
    PlatformFactory::Current() = {};
    PlatformFactory::Current().commands.Set(
        [this] { return std::make_unique<RecordingCommands>(alerts, openedUrls); });
}

GameFixture::~GameFixture() {
    Kill();
    // The registered factory captures this fixture, so it may not outlive it.
    PlatformFactory::Current() = {};
}

void GameFixture::Make() {
    Kill();
    mainGame = std::make_unique<MainGame>(MainGame::Opening::None);
    mainGame->Start();
}

void GameFixture::Start() {
    Make();
    GameManager::Instance->Load();
}

void GameFixture::Restart() {
    // Close comes first, because Start reaches Kill, which drops the game without its exit save.
    mainGame->Close();
    Start();
}

void GameFixture::Kill() {
    mainGame.reset();
    alerts.clear();
}

void GameFixture::Step(int updates) {
    for (int i = 0; i < updates; ++i) mainGame->StepUpdate();
}

void GameFixture::AnswerAlert(int button) {
    ASSERT_FALSE(alerts.empty());
    const AlertRequest alert = std::move(alerts.front());
    // Removed before the answer is given: the handler may show another alert, which appends to
    // this list.
    alerts.erase(alerts.begin());
    alert.onButton(button);
}

bool GameFixture::Logged(std::string_view text) const {
    return std::ranges::any_of(logLines,
                               [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

}  // namespace support
