#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "host/views/controls.hpp"
#include "host/web/html_page.hpp"

namespace host {

/// Shows a web page: HTML, CSS, images and links, but no scripts. A page wider than the view is shrunk to
/// fit. The arrows step through its links and scroll it.
///
/// A page from the web loads only http and https. A page from a package also loads files, from that folder
/// alone.
class WebView final : public ScrollView {
public:
    /// Asked before every page load and redirect, but not for images. A link with a scheme of its own arrives
    /// as it is written. It may dismiss the view's modal.
    using LinkFilter = std::function<bool(const std::string& url)>;

    explicit WebView(const Box& frame) : ScrollView(frame) {}

    // Raised on a later turn than the load was asked for. A page with an error status still finishes.
    Event<> Finished;
    Event<const std::string&> Failed;

    void SetLinkFilter(LinkFilter filter) { filter_ = std::move(filter); }
    /// White unless this is called.
    void SetBackground(Color color) { background_ = color; }

    void LoadUrl(const std::string& url);
    /// The page of that name in a package's folder.
    void LoadPackage(std::filesystem::path folder, const std::string& page = "index.html");
    void LoadHtml(std::string html);

    /// The words of the page.
    std::string GetText() const override { return page_ ? page_->GetText() : ""; }
    /// The page's links, with their boxes in the view's coordinates.
    std::vector<HtmlPage::Link> GetLinks() const;

    bool OnArrow(Vector2 direction) override;
    void OnActivate() override;

private:
    void Navigate(const std::string& url, int redirectsLeft);
    void Show(std::string html, std::string url);
    void LayOut();
    void Fail(std::string reason);
    std::optional<std::string> ReadPackageFile(const std::string& url) const;
    const std::string* FindResource(const std::string& url);
    float GetZoom() const;

    float GetContentHeight() const override { return page_ ? page_->GetSize().y * GetZoom() : 0; }
    void DrawContent(Canvas& canvas, const Box& visible) override;
    void OnTap(Vector2 point) override;

    LinkFilter filter_;
    Color background_ = Color::White;
    std::filesystem::path packageFolder_;
    std::string html_;
    std::string url_;
    std::unique_ptr<HtmlPage> page_;
    std::map<std::string, std::optional<std::string>> resources_;
    int resourcesAwaited_ = 0;
    int chosenLink_ = -1;
    Lifetime loading_;
};

}  // namespace host
