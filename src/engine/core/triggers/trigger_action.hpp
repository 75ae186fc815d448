#pragma once

#include <functional>
#include <tuple>
#include <utility>

namespace engine {

/// Something a `Trigger` does when it fires.
class ITriggerAction {
public:
    virtual ~ITriggerAction() = default;

    virtual void Execute() = 0;
};

/// An action that calls a function with the arguments stored with it:
/// `std::make_shared<DelegateAction<std::string>>(showCar, name)`.
template <class... Args>
class DelegateAction final : public ITriggerAction {
public:
    using Function = std::function<void(const Args&...)>;

    explicit DelegateAction(Function function, Args... arguments)
        : function_(std::move(function)), arguments_(std::move(arguments)...) {}

    void Execute() override { std::apply(function_, arguments_); }

    const Function& GetFunction() const { return function_; }

    template <std::size_t Index = 0>
    const auto& GetArgument() const {
        return std::get<Index>(arguments_);
    }

private:
    Function function_;
    std::tuple<Args...> arguments_;
};

}  // namespace engine
