#pragma once

#include <cstddef>
#include <memory>

namespace engine {

class UiElement;

/// A parameter type for "some element or none" that owns nothing, so that callers can pass `this`, a
/// reference, a shared pointer or `nullptr` alike. Never store one: use WeakElement for that.
class ElementRef {
public:
    ElementRef() = default;
    ElementRef(std::nullptr_t) {}
    ElementRef(UiElement* element) : element_(element) {}
    ElementRef(UiElement& element) : element_(&element) {}
    template <class T>
    ElementRef(const std::shared_ptr<T>& element) : element_(element.get()) {}

    UiElement* Get() const { return element_; }
    UiElement* operator->() const { return element_; }
    explicit operator bool() const { return element_ != nullptr; }

private:
    UiElement* element_ = nullptr;
};

/// A link to an element that empties itself when the element is destroyed. Unlike `std::weak_ptr` it
/// can be taken inside the element's constructor.
class WeakElement {
public:
    WeakElement() = default;
    WeakElement(std::nullptr_t) {}
    WeakElement(UiElement* element);
    WeakElement(UiElement& element) : WeakElement(&element) {}
    template <class T>
    WeakElement(const std::shared_ptr<T>& element) : WeakElement(element.get()) {}

    UiElement* Get() const { return life_.expired() ? nullptr : element_; }
    UiElement* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator ElementRef() const { return Get(); }

    bool operator==(ElementRef other) const { return Get() == other.Get(); }

private:
    UiElement* element_ = nullptr;
    std::weak_ptr<void> life_;
};

}  // namespace engine
