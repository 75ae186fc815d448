#pragma once

#include <functional>
#include <utility>

namespace engine {

/// One of the tests that must all pass for a `Trigger` to fire. Lower priorities are asked first.
class ITriggerCondition {
public:
    static constexpr int kDefaultPriority = 1;

    virtual ~ITriggerCondition() = default;

    virtual bool IsMet() const = 0;

    int GetPriority() const { return priority_; }
    /// Takes effect when a condition is next added to the trigger.
    void SetPriority(int priority) { priority_ = priority; }

protected:
    explicit ITriggerCondition(int priority) : priority_(priority) {}

private:
    int priority_;
};

/// A condition that asks a function, passing it the arguments stored with it.
class DelegateCondition final : public ITriggerCondition {
public:
    explicit DelegateCondition(std::function<bool()> test, int priority = kDefaultPriority)
        : ITriggerCondition(priority), test_(std::move(test)) {}

    template <class Test, class First, class... Rest>
    DelegateCondition(Test test, int priority, First first, Rest... rest)
        : DelegateCondition(std::bind_front(std::move(test), std::move(first), std::move(rest)...),
                            priority) {}

    bool IsMet() const override { return test_(); }

private:
    std::function<bool()> test_;
};

/// A condition that its owner switches on and off.
class SwitchCondition final : public ITriggerCondition {
public:
    explicit SwitchCondition(bool met = false, int priority = kDefaultPriority)
        : ITriggerCondition(priority), met_(met) {}

    bool IsMet() const override { return met_; }
    void SetMet(bool met) { met_ = met; }

private:
    bool met_;
};

}  // namespace engine
