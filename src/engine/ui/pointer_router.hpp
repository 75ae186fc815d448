#pragma once

#include <deque>
#include <vector>

#include "engine/input/pointer_record.hpp"
#include "engine/ui/ui_element.hpp"

namespace engine {

class Logger;
class UiHost;

/// The UI host's touch handling: follows each finger and takes its events to the elements.
///
/// An event first goes down the tree as a preview and then back up, until a handler marks it handled. Once
/// an element has captured the finger, only that element's ancestors preview it and only it handles it.
class PointerRouter {
public:
    PointerRouter(const UiHost& host, Logger& log) : host_(host), log_(log) {}

    void Dispatch(int pointerId, PointerKind kind, Vector2 position);
    bool IsDown(int pointerId) const;
    void CancelOthers();
    /// Ends every capture by the element or by anything inside it.
    void CancelWithin(const UiElement& element);

private:
    PointerRecord& Track(int pointerId, PointerKind kind, Vector2 position);
    void RouteCaptured(PointerRecord& record, UiElement& root);
    void RouteFree(PointerRecord& record, UiElement& root);
    void Preview(PointerRecord& record, const UiElementPtr& element);
    bool IsReachable(UiElement& element) const;
    bool IsBusyWithAnotherPointer(const UiElement& element, const PointerRecord& record) const;

    const UiHost& host_;
    Logger& log_;
    /// A deque, because handlers hold references to the records.
    std::deque<PointerRecord> records_;
    const PointerRecord* current_ = nullptr;
    /// The elements that the current event passes. Owning, since handlers may remove any of them.
    std::vector<UiElementPtr> path_;
    /// Copies of the child lists being walked, one after another; a member so that its memory is reused.
    std::vector<UiElementPtr> childCopies_;
};

}  // namespace engine
