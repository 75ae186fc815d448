/*
 * Wraps a CounterDialog in a dimmed popup: the dialog's Done asks the popup to close, and
 * SetTarget passes the count on and keeps it for GetTarget.
 */
#include "game/screens/level/object_info_popup.hpp"

#include "game/screens/dialogs/counter_dialog.hpp"
#include "game/screens/screen_parts.hpp"
#include "game/ui/style/placement.hpp"

namespace game {

ObjectInfoPopup::ObjectInfoPopup() : PopupBase("ObjectInfoPopup", kDeepDim) {
    content_ = AddAt(*this, std::make_shared<CounterDialog>(), CentredIn(*this));
    lifetime_ += content_->Done.Subscribe([this] { RequestClose(); });
}

void ObjectInfoPopup::SetTarget(int count) {
    content_->SetMode(count);
    target_ = count;
}

}  // namespace game
