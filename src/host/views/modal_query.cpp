/*
 * Reads the visible views of the top modal and finds the point to press for a given text. Both
 * queries start from the same list and change nothing.
 */
#include "host/views/modal_query.hpp"

#include "base/strings.hpp"
#include "host/host.hpp"
#include "host/views/modal_presenter.hpp"
#include "host/web/web_view.hpp"

namespace host {
namespace {

std::vector<View*> ListTopViews() {
    // Without a host or a modal the list is empty, so the callers' loops simply find nothing.
    Modal* top = Host::Instance ? Host::Instance->GetModals().GetTop() : nullptr;
    return top ? top->ListVisible() : std::vector<View*>();
}

}  // namespace

std::string ReadTopModal() {
    std::string text;
    for (const View* view : ListTopViews()) {
        if (!view->GetText().empty()) text += view->GetText() + '\n';
    }
    return text;
}

std::optional<Vector2> FindOnTopModal(std::string_view text) {
    for (const View* view : ListTopViews()) {
        if (!view->IsControl() || !view->IsEnabled()) continue;
        if (view->GetText() == text) return view->GetScreenFrame().GetCentre();
        const auto* web = dynamic_cast<const WebView*>(view);
        for (const HtmlPage::Link& link : web ? web->GetLinks() : std::vector<HtmlPage::Link>()) {
            // Link boxes are relative to the web view, so its origin is added to reach screen
            // points.
            if (Trim(link.text) == text) return view->GetScreenFrame().GetOrigin() + link.box.GetCentre();
        }
    }
    return std::nullopt;
}

}  // namespace host
