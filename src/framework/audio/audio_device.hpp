#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "base/event.hpp"
#include "base/singleton.hpp"
#include "base/time_span.hpp"
#include "framework/prelude.hpp"

namespace framework {

/// The sound output. Without one every call of the audio classes still succeeds, silently.
///
/// The output can go away while the game runs, as when headphones are unplugged, and come back. Sounds and
/// music made before then stay silent meanwhile and find the new output by themselves.
class AudioDevice : public Singleton<AudioDevice> {
public:
    /// With `wanted` false no output is opened.
    explicit AudioDevice(bool wanted);
    ~AudioDevice();

    /// Raised on the main thread when the output has gone away, and when it is back, by CheckConnection.
    Event<> Lost;
    Event<> Returned;

    bool IsAvailable() const { return output_ != nullptr; }
    /// The output has gone away and is looked for again; it is not available meanwhile.
    bool IsLost() const { return lost_; }

    /// Halts all output, music included, where it is.
    void Suspend();
    void Resume();
    bool IsSuspended() const { return suspended_; }

    /// Game time spent unsuspended, by which silent effects come to their end.
    TimeSpan GetClock() const { return clock_; }
    void Advance(TimeSpan elapsed);

    /// Expired when there is no output, or no longer: sounds may outlive the device.
    std::weak_ptr<const void> WatchOutput() const { return output_; }

    /// Asks now and then whether the output is still there, and while it is lost tries to open it again.
    /// The game calls it in every update.
    void CheckConnection();

    /// Stands in for the machine's answer about the output, for machines without sound hardware: false
    /// takes the output away as an unplugged card would, true lets it be found again, and nothing goes back
    /// to asking the device. The next CheckConnection acts on it at once. Without an output from the start
    /// there is nothing to lose.
    void SimulateConnection(std::optional<bool> connected);

private:
    struct Output;
    using Clock = std::chrono::steady_clock;

    void LoseOutput();
    void TryToReopen();

    std::shared_ptr<Output> output_;
    bool suspended_ = false;
    bool lost_ = false;
    TimeSpan clock_;
    std::optional<bool> simulated_;
    Clock::time_point nextCheck_;
};

}  // namespace framework
