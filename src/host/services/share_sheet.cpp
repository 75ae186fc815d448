/*
 * Offers a text, with its link and perhaps a picture, for copying to the clipboard or saving under
 * the data folder. PresentShareSheet puts what each choice needs into its lambda by value, so the
 * choices work after the caller has returned. Either action ends in an alert that tells how it
 * went.
 */
#include "host/services/share_sheet.hpp"

#include "base/calendar.hpp"
#include "base/data_folder.hpp"
#include "base/files.hpp"
#include "base/strings.hpp"
#include "framework/game/desktop.hpp"
#include "host/host.hpp"
#include "host/views/modal_presenter.hpp"
#include "host/views/sheet.hpp"

namespace host {
namespace {

constexpr float kSheetWidth = 720;  // points
constexpr float kPreviewHeight = 170;

void Tell(std::string message) {
    Host::Instance->GetModals().Present(CreateAlert({}, std::move(message), {Host::Localize("OK"_text)}, {}));
}

void Copy(const std::string& text) {
    Tell(Host::Localize(Desktop::SetClipboardText(text) ? "Copied. Paste it wherever you like."_text
                                                        : "That did not work."_text));
}

void Save(const Image& screenshot) {
    // A colon is not allowed in Windows file names, so a time such as 10:15:30 becomes 10-15-30.
    const auto file =
        DataFolder::Get() / "screenshots" / (ReplaceAll(Calendar::Now().ToString(), ":", "-") + ".png");
    Tell(WriteFileAtomically(file, EncodePng(screenshot)) ? Host::Localize("Saved as {0}"_text, file.string())
                                                          : Host::Localize("That did not work."_text));
}

}  // namespace

void PresentShareSheet(const std::string& text, const std::string& link, std::optional<Image> screenshot) {
    auto sheet = std::make_shared<Sheet>(Host::Localize("Share"_text), kSheetWidth);
    const std::string message = link.empty() ? text : text + ' ' + link;
    std::vector<Sheet::Choice> choices = {{Host::Localize("Cancel"_text)}};
    if (screenshot) {
        // A picture of 1024 by 768 gets 170 * 1024 / 768, about 227 points of width. The casts
        // keep the division from dropping the fraction.
        const Vector2 size(
            kPreviewHeight * static_cast<float>(screenshot->width) / static_cast<float>(screenshot->height),
            kPreviewHeight);
        // The preview has to be made before the next statement, which moves the picture into the
        // save action.
        sheet->Add<ImageView>(Box::Around(sheet->Reserve(kPreviewHeight).GetCentre(), size), *screenshot);
        choices.push_back({Host::Localize("Save picture"_text), palette::kGreen,
                           [image = std::move(*screenshot)] { Save(image); }});
    }
    sheet->AddText(message, {.size = 20, .align = TextAlign::Centre});
    choices.push_back({Host::Localize("Copy text"_text), palette::kGreen, [message] { Copy(message); }});
    sheet->AddChoices(std::move(choices), 0);
    Host::Instance->GetModals().Present(std::move(sheet));
}

}  // namespace host
