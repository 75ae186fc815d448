#pragma once

#include <memory>
#include <string>

#include "base/lifetime.hpp"
#include "base/task.hpp"
#include "game/prelude.hpp"

namespace game {

class IAdHost;
class StatusOverlayPanel;

/// A break that the game shows itself: one picture from the publisher's server, which leads to a web page.
class OverlayBreak {
public:
    enum class State { Idle = 0, Loading = 1, Ready = 2 };

    /// Developer tool: fetch the picture from the test address.
    static inline bool UseTestServer = false;

    explicit OverlayBreak(IAdHost& host) : host_(host) {}

    /// Starts to fetch a picture, unless one is there or on its way.
    State Request(std::string placement);
    bool IsReady() const { return state_ == State::Ready; }
    /// Whether the server had a picture to offer when it was last asked.
    bool IsAvailable() const { return available_; }
    /// Pauses the host. False when the picture cannot be shown now.
    bool Show(std::string placement);
    /// Resumes the host and asks for the next picture. Does nothing unless the picture is showing.
    void Close();

private:
    Task<> LoadAsync(std::string placement);
    static Task<bool> AskAvailableAsync(std::string address);

    IAdHost& host_;
    std::shared_ptr<StatusOverlayPanel> panel_;
    std::string targetAddress_;
    std::string placement_;
    State state_ = State::Idle;
    bool available_ = false;
    bool showing_ = false;
    Lifetime lifetime_;
};

}  // namespace game
