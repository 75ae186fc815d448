/*
 * Tests the modal queue and the web view inside it by sending pointer, keyboard and controller
 * input and reading back text, pixels and counters. Alerts add the button they were answered with
 * to one string, and web views count how often they finished or failed, so a test can check both
 * order and number. Pages come from a package folder, from the local services or from a small
 * redirecting server. Loading goes on after the call returns, so tests wait for a counter or a
 * text before they go on.
 */
#include <httplib.h>

#include <thread>

#include "base/data_folder.hpp"
#include "base/files.hpp"
#include "host/views/modal_presenter.hpp"
#include "host/views/modal_query.hpp"
#include "host/views/sheet.hpp"
#include "host/web/web_view.hpp"
#include "support/host/host_fixture.hpp"

namespace host {
namespace {

class Views : public support::HostFixture {
protected:
    // Adds the index of the chosen button to `answers_`: 0 for "Yes", 1 for "No".
    void Ask(const std::string& question, bool insistent = false) {
        host->GetModals().Present(CreateAlert(
            {}, question, {"Yes", "No"}, [this](int button) { answers_ += std::to_string(button); },
            insistent));
        Step();
    }

    // The modal owns the view, so the reference is good only as long as the modal lives. The
    // events are subscribed to before anything is loaded, so none is missed. The box starts at
    // 240, 60 on the screen, which the pixel checks count on.
    WebView& PresentWebView() {
        auto modal = std::make_shared<Modal>(Box{240, 60, 800, 600});
        WebView& view = modal->Add<WebView>(modal->GetBounds());
        lifetime_ += view.Finished.Subscribe([this] { ++finished_; });
        lifetime_ += view.Failed.Subscribe([this] { ++failed_; });
        host->GetModals().Present(std::move(modal));
        return view;
    }

    std::string answers_;
    int finished_ = 0;
    int failed_ = 0;
    Lifetime lifetime_;
};

TEST_F(Views, AlertsQueueAndAreAnsweredByPointerKeyboardAndController) {
    // All five are asked before the first is answered; the later ones wait their turn behind it.
    for (const char* question : {"Buy a bag of coins?", "2", "3", "4", "5"}) Ask(question);
    EXPECT_EQ(Look("alert").At(640, 300), Color::White);
    EXPECT_TRUE(ReadTopModal().starts_with("Buy"));

    Tap("No");
    Step();
    Hit(Keys::Enter);
    Step();
    Hit(Keys::Escape);
    Step();
    Hit(Buttons::DPadLeft);
    Hit(Buttons::A);
    Step();
    Hit(Buttons::A);

    // One digit for each alert: the tap on "No" gives 1, Enter takes "Yes" for 0, Escape counts as
    // "No" for 1, left on the pad moves to "No" before A for 1, and A alone gives 0.
    EXPECT_EQ(answers_, "10110");
    EXPECT_FALSE(host->GetModals().IsModal());
}

TEST_F(Views, AHeldKeyAnswersOneAlertAndEscapeCannotCloseAnInsistentOne) {
    Ask("First");
    Ask("Second", true);
    // Key-down events with no release between them, as a held key repeats. The second alert comes
    // up while they go on, and must not take one as its answer.
    for (int repeat = 0; repeat < 5; ++repeat, Step()) platform.GetInput().SendKey(Keys::Enter, true);
    platform.GetInput().SendKey(Keys::Enter, false);
    Step(2);
    Hit(Keys::Escape);

    // A second digit would mean that the held key or Escape had answered the insistent alert.
    EXPECT_EQ(answers_, "0");
    EXPECT_TRUE(ReadTopModal().starts_with("Second"));
}

TEST_F(Views, APackagePageLoadsOnlyItsOwnFilesAndItsLinksPassTheFilter) {
    const auto folder = DataFolder::Get() / "package";
    SavePng(Image(100, 100, Color(0, 200, 0)), folder / "inside.png");
    SavePng(Image(100, 100, Color(200, 0, 0)), folder / "../outside.png");
    // The sheet imports itself, so loading must not follow imports without end. It also fixes the
    // images at 100 x 100 with no margin, which the pixel checks below need.
    ASSERT_TRUE(WriteFileAtomically(
        folder / "style.css", "@import 'style.css'; body { margin: 0 } img { width: 100px; height: 100px }"));
    // Besides its own image, the page asks for the one outside in three ways: by a plain `..`, by
    // a percent-encoded one and by a full file address.
    ASSERT_TRUE(WriteFileAtomically(
        folder / "index.html",
        R"(<link rel="stylesheet" href="style.css">)"
        R"(<img src="inside.png"><img src="../outside.png"><img src="%2e%2e/outside.png"><img src="file://)" +
            (DataFolder::Get() / "outside.png").string() +
            R"("><h1>A page</h1><ul><li>With <b>a list</b></li></ul><p>And <a href="offers:close">a way out</a>.</p>)"));
    WebView& view = PresentWebView();
    std::string asked;
    // Keeps the address in `asked` and refuses it if it starts with "offers:".
    view.SetLinkFilter([&](const std::string& url) { return !(asked = url).starts_with("offers:"); });

    view.LoadPackage(folder);
    // Finished is not raised from within LoadPackage, so a caller can still subscribe after it.
    EXPECT_EQ(finished_, 0);
    const Image picture = Look("web_view");

    EXPECT_EQ(finished_, 1);
    // The images stand side by side from x = 240, so their centres are at 290, 390, 490 and 590,
    // and at y = 60 + 50. Only the first may show; the others leave the white page.
    EXPECT_EQ(picture.At(290, 110), Color(0, 200, 0));
    for (const int x : {390, 490, 590}) EXPECT_EQ(picture.At(x, 110), Color::White) << x;
    Tap("a way out");
    // Emptied, so that the same address below can only come from the keyboard.
    EXPECT_EQ(std::exchange(asked, ""), "offers:close");
    Hit(Keys::Down);
    Hit(Keys::Enter);
    EXPECT_EQ(asked, "offers:close");
}

TEST_F(Views, AMissingPageFinishesButABadAddressFails) {
    WebView& view = PresentWebView();

    // The server answers that there is no such portrait, but an answer is still a page to show.
    view.LoadUrl("http://social.localhost/portraits/none");
    ASSERT_TRUE(WaitUntil([&] { return finished_ == 1; }));
    view.LoadUrl("file:///etc/passwd");
    ASSERT_TRUE(WaitUntil([&] { return failed_ == 1; }));

    EXPECT_EQ(finished_, 1);
}

/// A web server of its own on loopback, for what the local services never answer: redirects.
class RedirectingServer {
public:
    RedirectingServer() {
        // The handler keeps the bare pointer, so `to` must outlive the server, as the string
        // literals below do.
        const auto redirect = [](const char* to) {
            return [to](const httplib::Request&, httplib::Response& response) {
                response.status = 302;
                response.set_header("Location", to);
            };
        };
        server_.Get("/to-file", redirect("file:///etc/passwd"));
        server_.Get("/to-page", redirect("/page"));
        server_.Get("/page", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"(<p>A page. <a href="next">Next</a> or <a href="tel:123">Call</a></p>)",
                                 "text/html");
        });
        // The port is taken before the thread starts, so GetUrl is right as soon as the
        // constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~RedirectingServer() {
        server_.stop();
        thread_.join();
    }

    std::string GetUrl(std::string_view path) const {
        return fmt::format("http://127.0.0.1:{}{}", port_, path);
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

TEST_F(Views, TheFilterSeesEveryPageAndRedirectButOnlyTheWebIsFetched) {
    const RedirectingServer server;
    WebView& view = PresentWebView();
    std::vector<std::string> asked;
    view.SetLinkFilter([&](const std::string& url) {
        // Allows everything, so a load that fails below was refused by the view itself and not by
        // this filter.
        asked.push_back(url);
        return true;
    });

    view.LoadUrl(server.GetUrl("/to-page"));
    ASSERT_TRUE(WaitUntil([&] { return finished_ == 1; }));
    EXPECT_TRUE(view.GetText().find("A page.") != std::string::npos);
    // Other schemes come as they are written, and fail here; relative links are resolved against the page.
    Tap("Call");
    ASSERT_TRUE(WaitUntil([&] { return failed_ == 1; }));
    // The page is still there after the failed link. The server has nothing at `/next`, and its
    // "not found" counts as finished too.
    Tap("Next");
    ASSERT_TRUE(WaitUntil([&] { return finished_ == 2; }));

    // A redirect out of the web is asked about like any other, and then refused.
    view.LoadUrl(server.GetUrl("/to-file"));
    ASSERT_TRUE(WaitUntil([&] { return failed_ == 2; }));

    // Each redirect gives two entries, the address asked for and the one it leads to, and each
    // tapped link gives one.
    EXPECT_EQ(asked, (std::vector<std::string>{server.GetUrl("/to-page"), server.GetUrl("/page"), "tel:123",
                                               server.GetUrl("/next"), server.GetUrl("/to-file"),
                                               "file:///etc/passwd"}));
    // The usual start of that file's text; finding it would mean that the file was read.
    EXPECT_EQ(view.GetText().find("root:"), std::string::npos);
    EXPECT_EQ(finished_, 2);
}

// The fixture's desktop has no browser: a web page opens in a panel of the game's own, anything else nowhere.
TEST_F(Views, AnAddressTheDesktopCannotOpenShowsItsPageInTheGame) {
    // Another scheme, the address of a real page under the wrong scheme, and that address with no
    // scheme at all: none of them may open a panel.
    for (const char* url : {"mailto:someone@example.org", "ftp://offers-content.localhost/pages/ghost_races",
                            "offers-content.localhost/pages/ghost_races"}) {
        EXPECT_FALSE(host->OpenUrl(url)) << url;
        Step();
        EXPECT_FALSE(host->GetModals().IsModal()) << url;
    }

    EXPECT_TRUE(host->OpenUrl("http://offers-content.localhost/pages/ghost_races", "Ghost Races"));
    // OpenUrl returns before the page has arrived, so the test waits for its text.
    ASSERT_TRUE(WaitUntil(
        [] { return ReadTopModal().find("Race the ghost of another driver") != std::string::npos; }));
    EXPECT_EQ(ReadTopModal().find("Ghost Races"), 0u) << "the title first";
    EXPECT_TRUE(FindOnTopModal("Race by night: the Night Pack")) << "its links work in the panel";
    Look("page_in_the_game");
    Tap("Close");
    Step(2);
    EXPECT_FALSE(host->GetModals().IsModal());
}

}  // namespace
}  // namespace host
