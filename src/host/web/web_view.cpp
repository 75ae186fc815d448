/*
 * Loads a page from the web, a package's folder or a string, lays it out, draws it and follows its
 * links. LoadUrl, LoadPackage and followed links go through Navigate, which asks the filter and
 * finds the bytes; LoadHtml goes straight to Show. Show replaces the state of the page and calls
 * LayOut, which runs again once the awaited images and style sheets have been answered. loading_
 * holds the requests and posted events of the current load.
 */
#include "host/web/web_view.hpp"

#include <cairo.h>

#include <algorithm>

#include "base/encoding.hpp"
#include "base/files.hpp"
#include "host/host.hpp"
#include "host/net/http_client.hpp"
#include "host/net/url.hpp"

namespace host {
namespace {

/// The address of a package's folder, against which the links of its pages are resolved.
constexpr std::string_view kPackageRoot = "package://here/";

constexpr int kMostRedirects = 5;
constexpr std::size_t kMostResources = 48;
constexpr std::size_t kResourceLimit = std::size_t{4} << 20;
/// The layout recurses once for each level of nesting, and a page has no more levels than tags.
constexpr std::ptrdiff_t kMostTags = 4000;
constexpr std::size_t kPageLimit = std::size_t{512} << 10;
constexpr TimeSpan kTimeout = TimeSpan::FromSeconds(15);

}  // namespace

void WebView::LoadUrl(const std::string& url) {
    packageFolder_.clear();
    Navigate(url, kMostRedirects);
}

void WebView::LoadPackage(std::filesystem::path folder, const std::string& page) {
    packageFolder_ = std::move(folder);
    Navigate(std::string(kPackageRoot) + page, 0);
}

void WebView::LoadHtml(std::string html) {
    packageFolder_.clear();
    Show(std::move(html), {});
}

void WebView::Navigate(const std::string& url, int redirectsLeft) {
    // Asked here so that each redirect passes the filter too, which is why the client is told not
    // to follow them itself. A refusal returns without touching a member, as the filter may have
    // dismissed the view's modal.
    if (filter_ && !filter_(url)) return;
    if (auto html = ReadPackageFile(url)) {
        Show(std::move(*html), url);
        return;
    }
    loading_.Clear();
    loading_ += Host::Instance->GetHttp().Send(
        {.url = url, .timeout = kTimeout, .replyLimit = kPageLimit, .followRedirects = false},
        [this, url, redirectsLeft](HttpResponse response) {
            if (response.error != HttpError::None) return Fail(response.errorText);
            // Cleared before a redirect is followed, so that an answer from the web does not lead
            // back into the package's files.
            packageFolder_.clear();
            if (response.redirectUrl.empty()) return Show(std::move(response.body), url);
            if (redirectsLeft == 0) return Fail("There are too many redirects");
            Navigate(response.redirectUrl, redirectsLeft - 1);
        });
}

void WebView::Show(std::string html, std::string url) {
    loading_.Clear();
    if (html.size() > kPageLimit || std::ranges::count(html, '<') > kMostTags)
        return Fail("The page is too large");
    html_ = std::move(html);
    url_ = std::move(url);
    resources_.clear();
    resourcesAwaited_ = 0;
    chosenLink_ = -1;
    LayOut();
    OnScroll(-GetScrollOffset());
}

void WebView::LayOut() {
    page_ = std::make_unique<HtmlPage>(html_, url_, GetFrame().GetSize(),
                                       [this](const std::string& url) { return FindResource(url); });
    Invalidate();
    // Files sent for while the page was built are counted by now. A new layout may ask for more,
    // such as images named by a style sheet, and then Finished waits for another round.
    if (resourcesAwaited_ == 0) loading_ += MainThread::Post([this] { Finished.Raise(); });
}

void WebView::Fail(std::string reason) {
    loading_ += MainThread::Post([this, reason = std::move(reason)] { Failed.Raise(reason); });
}

std::optional<std::string> WebView::ReadPackageFile(const std::string& url) const {
    if (packageFolder_.empty() || !url.starts_with(kPackageRoot)) return std::nullopt;
    const std::string name =
        UrlDecode(url.substr(kPackageRoot.size(), url.find_first_of("?#") - kPackageRoot.size()));
    std::error_code error;
    const auto folder = std::filesystem::canonical(packageFolder_, error);
    const auto file = std::filesystem::canonical(folder / name, error);
    const auto inside = file.lexically_relative(folder);
    // The second canonical call resets the error, so a failure of the first shows only as an empty
    // folder. Links and dots are resolved by then, and a file outside the folder has a relative
    // path that starts with two dots.
    if (error || folder.empty() || inside.empty() || *inside.begin() == "..") return std::nullopt;
    return ReadFile(file, kResourceLimit);
}

const std::string* WebView::FindResource(const std::string& url) {
    // The entry is made before the answer arrives and stays empty after a failure, so one page
    // does not send for the same address twice.
    if (!resources_.contains(url)) {
        if (resources_.size() >= kMostResources) return nullptr;
        resources_[url] = ReadPackageFile(url);
        if (const auto parts = Url::Parse(url); parts && parts->IsWeb()) {
            ++resourcesAwaited_;
            loading_ += Host::Instance->GetHttp().Send(
                {.url = url, .timeout = kTimeout, .replyLimit = kResourceLimit},
                [this, url](HttpResponse response) {
                    if (response.IsSuccess()) resources_[url] = std::move(response.body);
                    if (--resourcesAwaited_ == 0) LayOut();
                });
        }
    }
    const std::optional<std::string>& resource = resources_[url];
    return resource ? &*resource : nullptr;
}

float WebView::GetZoom() const {
    // At most 1: in a frame 400 wide, a page 800 wide gives 0.5 and one 300 wide gives 1. It needs
    // page_, which the callers check first.
    return GetFrame().width / std::max(page_->GetSize().x, GetFrame().width);
}

std::vector<HtmlPage::Link> WebView::GetLinks() const {
    if (!page_) return {};
    std::vector<HtmlPage::Link> links = page_->GetLinks();
    const float zoom = GetZoom();
    for (HtmlPage::Link& link : links)
        link.box = {link.box.x * zoom, link.box.y * zoom - GetScrollOffset(), link.box.width * zoom,
                    link.box.height * zoom};
    return links;
}

bool WebView::OnArrow(Vector2 direction) {
    const std::vector<HtmlPage::Link> links = GetLinks();
    // The sum is 1 for right or down and -1 for left or up, so the first step from -1 lands on
    // link 0. If there is no next link, or its centre is out of view, the arrow scrolls and the
    // choice stays.
    const int next = chosenLink_ + static_cast<int>(direction.x + direction.y);
    if (next < 0 || next >= std::ssize(links) || !GetBounds().Contains(links[next].box.GetCentre()))
        return ScrollView::OnArrow(direction);
    chosenLink_ = next;
    Invalidate();
    return true;
}

void WebView::OnActivate() {
    const std::vector<HtmlPage::Link> links = GetLinks();
    if (chosenLink_ >= 0 && chosenLink_ < std::ssize(links)) Navigate(links[chosenLink_].url, kMostRedirects);
}

void WebView::OnTap(Vector2 point) {
    if (const auto url = page_ ? page_->FindLink(point / GetZoom()) : std::nullopt)
        Navigate(*url, kMostRedirects);
}

void WebView::DrawContent(Canvas& canvas, const Box& visible) {
    canvas.Fill(visible, background_);
    if (!page_) return;
    const float zoom = GetZoom();
    cairo_scale(canvas.GetContext(), zoom, zoom);
    page_->Draw(canvas, {0, visible.y / zoom, visible.width / zoom, visible.height / zoom});
    // The canvas is scaled by now, so the boxes are taken in the page's units; those of the view's
    // own GetLinks would be zoomed twice.
    const std::vector<HtmlPage::Link> links = page_->GetLinks();
    if (HasFocus() && chosenLink_ >= 0 && chosenLink_ < std::ssize(links))
        canvas.Outline(links[chosenLink_].box.Inset(-4), palette::kGold, 4, 12);
}

}  // namespace host
