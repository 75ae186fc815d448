#pragma once

#include <memory>

#include "base/singleton.hpp"
#include "base/time_span.hpp"
#include "framework/prelude.hpp"

namespace framework {

/// The sound output. Without one every call of the audio classes still succeeds, silently.
class AudioDevice : public Singleton<AudioDevice> {
public:
    /// With `wanted` false no output is opened.
    explicit AudioDevice(bool wanted);
    ~AudioDevice();

    bool IsAvailable() const { return output_ != nullptr; }

    /// Halts all output, music included, where it is.
    void Suspend();
    void Resume();
    bool IsSuspended() const { return suspended_; }

    /// Game time spent unsuspended, by which silent effects come to their end.
    TimeSpan GetClock() const { return clock_; }
    void Advance(TimeSpan elapsed);

    /// Expired when there is no output, or no longer: sounds may outlive the device.
    std::weak_ptr<const void> WatchOutput() const { return output_; }

private:
    struct Output;

    std::shared_ptr<Output> output_;
    bool suspended_ = false;
    TimeSpan clock_;
};

}  // namespace framework
