#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/views/canvas.hpp"

namespace host {

/// One HTML document, laid out and drawn. It runs no scripts and fetches nothing itself.
class HtmlPage {
public:
    /// Gives the bytes of an image or style sheet that the page names, or null while it has none.
    using ResourceFinder = std::function<const std::string*(const std::string& url)>;

    HtmlPage(const std::string& html, std::string url, Vector2 viewport, ResourceFinder findResource);
    ~HtmlPage();

    /// It may be wider than the viewport.
    Vector2 GetSize() const;
    std::string GetText() const;
    void Draw(Canvas& canvas, const Box& visible);

    struct Link {
        std::string url;
        std::string text;
        Box box;
    };
    /// In the order of the document.
    std::vector<Link> GetLinks() const;
    /// Where a tap at that point leads.
    std::optional<std::string> FindLink(Vector2 point);

private:
    class Container;
    std::unique_ptr<Container> container_;
};

/// The narrowest width, up to `width`, at which an HTML fragment takes no more lines than it does at `width`
/// and no word of it overflows: its lines shared out evenly, as the game's own wrapped texts are.
float BalanceHtmlLines(const std::string& fragment, float width);

/// How tall an HTML fragment is, laid out in lines of that width.
float MeasureHtmlHeight(const std::string& fragment, float width);

}  // namespace host
