/*
 * Shows the game's own pictures as advertisements, and serves analytics, configuration and
 * purchase checks from the log, the settings and the store. StartSession comes first: until it has
 * run with a key, no advertisement is available and no event is recorded. ShowAd hands an AdView
 * to the modal presenter and holds showing_ until that view is dismissed, so one advertisement is
 * up at a time. Results come back through the public events.
 */
#include "host/services/ad_client.hpp"

#include <fmt/ranges.h>

#include <algorithm>

#include "base/config.hpp"
#include "base/files.hpp"
#include "base/main_thread.hpp"
#include "framework/files/bundle.hpp"
#include "host/host.hpp"
#include "host/services/store.hpp"
#include "host/views/modal_presenter.hpp"
#include "host/views/sheet.hpp"

namespace host {
namespace {

constexpr const char* kZones[] = {"break1", "break2", AdClient::kRewardedZone};
constexpr int kVideoSeconds = 5;

// Points.
constexpr float kFooter = 84;
constexpr float kMargin = 12;
constexpr float kButtonWidth = 220;
constexpr float kPictureShare = 0.72f;  // of the screen's height

std::filesystem::path GetPicturePath(const std::string& zone) {
    return Bundle::Resolve("host/ads/" + zone + ".png");
}

/// A picture with a button beneath. As a video it counts down, and rewards when the count is over.
class AdView final : public Modal {
public:
    // An empty callback makes a still picture with a Close button, any other a video with a Skip
    // button. The body tests onWatched_ because the parameter has been moved from.
    AdView(Image picture, std::function<void()> onWatched)
        : picture_(std::move(picture)), onWatched_(std::move(onWatched)) {
        const Vector2 screen = Host::Instance->GetScreenSize();
        const float height = screen.y * kPictureShare;
        // On a screen of 1024 by 768 the height would allow 552.96 * 16 / 9 = 983, but the margins
        // leave 1024 - 48 = 976, so the frame is 976 wide and 549 + 84 = 633 high.
        const float width = std::min(height * 16 / 9, screen.x - 4 * kMargin);
        SetFrame(Box::Around(screen / 2, {width, width * 9 / 16 + kFooter}));
        SetBackdrop(Color::Black * 0.85f);

        const float top = GetFrame().height - kFooter + kMargin / 2;
        const float buttonLeft = width - kButtonWidth - kMargin;
        status_ = &Add<TextView>(Box{2 * kMargin, top, buttonLeft - 3 * kMargin, Sheet::kButtonHeight}, "",
                                 TextStyle{.color = Color::White, .shrinkToFit = true});
        close_ = &Add<Button>(Box{buttonLeft, top, kButtonWidth, Sheet::kButtonHeight},
                              Host::Localize(onWatched_ ? "Skip"_text : "Close"_text),
                              onWatched_ ? palette::kBlue : palette::kGreen, [this] { Dismiss(); });
        SetBackAction([this] { Dismiss(); });
    }

private:
    void Update(TimeSpan elapsed) override {
        if (!onWatched_) return;
        watched_ += elapsed;
        // The cast cuts fractions off, so 0.9 s still shows 5, 4.9 s shows 1, and the reward comes
        // at 5 s.
        const int left = kVideoSeconds - static_cast<int>(watched_.GetTotalSeconds());
        if (left > 0) {
            // secondsShown_ starts at 0, which never gets here, so the first update writes the
            // text and later ones only when the number changes.
            if (std::exchange(secondsShown_, left) != left)
                status_->SetText(Host::Localize("Your reward in {0}..."_text, left));
            return;
        }
        status_->SetText(Host::Localize("The reward is yours!"_text));
        close_->SetCaption(Host::Localize("Close"_text));
        close_->SetColor(palette::kGreen);
        // Emptied before the call, so the next Update returns at its first line and the reward is
        // given once. Dismissing earlier leaves it uncalled.
        std::exchange(onWatched_, nullptr)();
    }

    void Draw(Canvas& canvas) override {
        canvas.Fill(GetBounds(), palette::kPlum, 18);
        canvas.DrawImage(picture_, Box{0, 0, GetFrame().width, GetFrame().height - kFooter}.Inset(kMargin),
                         10);
    }

    Image picture_;
    std::function<void()> onWatched_;
    TextView* status_;
    Button* close_;
    TimeSpan watched_;
    int secondsShown_ = 0;
};

}  // namespace

void AdClient::StartSession(const std::string& apiKey) {
    if (started_ || apiKey.empty()) return;
    started_ = true;
    lifetime_ += MainThread::Post([this] { ConfigurationReceived.Raise(); });
}

SortedStringMap<std::string> AdClient::GetConfiguration() const {
    return Config::Current().GetGroup("remote.");
}

bool AdClient::IsAdAvailable(const std::string& zone) const {
    // The zone is looked up before its path is built, so only names in kZones reach the bundle.
    return started_ && !showing_ && std::ranges::count(kZones, zone) > 0 &&
           Bundle::Exists(GetPicturePath(zone));
}

void AdClient::ShowAd(const std::string& zone) {
    if (!IsAdAvailable(zone)) return;
    showing_ = true;
    std::function<void()> onWatched;
    if (zone == kRewardedZone) onWatched = lifetime_.Guard([this] { RewardedVideoCompleted.Raise(); });
    auto view = std::make_shared<AdView>(
        DecodeImage(ReadFile(GetPicturePath(zone)).value_or("")).value_or(Image()), std::move(onWatched));
    lifetime_ += view->Dismissed.Subscribe([this] {
        // Cleared before the event, so that a handler may show the next advertisement at once.
        showing_ = false;
        AdWillClose.Raise();
    });
    Host::Instance->GetModals().Present(std::move(view));
}

void AdClient::DisplayNotifications() {
    const std::string notice = Config::Current().Get("remote.notice", "");
    // The exchange stands last, so a call without a session or a notice does not use up the single
    // showing.
    if (!started_ || notice.empty() || std::exchange(noticeShown_, true)) return;
    Host::Instance->GetModals().Present(CreateAlert({}, notice, {Host::Localize("OK"_text)}, {}));
}

bool AdClient::RecordEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    if (started_) LogInfo("Analytics: {} {}", name, values);
    return started_;
}

void AdClient::RegisterPurchase(const std::string& productKey, const std::string& transactionId,
                                const std::string& originalTransactionId) {
    if (!RecordEvent("purchase", {{"product", productKey}})) return;
    // Asked now, so the answer describes the store at the time of this call. The lambda copies the
    // ids because the references may be gone when it runs.
    const bool known = Host::Instance->GetStore().IsOpen(transactionId);
    lifetime_ += MainThread::Post([this, known, transactionId, originalTransactionId] {
        PurchaseVerified.Raise(known, transactionId, originalTransactionId);
    });
}

}  // namespace host
