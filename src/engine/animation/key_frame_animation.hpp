/*
 * Turns a list of key frames into a value for a given time. The constructor filters the frames
 * against the duration, then writes each survivor's start and span into the frame itself. GetValue
 * walks those starts to find the frame being approached and lets it blend from the value before.
 * As the times live in shared frame objects, a frame handed to two animations carries those of the
 * one built last.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animation_base.hpp"
#include "engine/animation/key_frames.hpp"

namespace engine {

template <class T>
using KeyFrameList = std::vector<std::shared_ptr<KeyFrame<T>>>;

/// An animation that runs through key frames. Frames outside the duration or out of order are dropped.
template <class T>
class KeyFrameAnimation final : public TypedAnimation<T> {
public:
    KeyFrameAnimation(std::string name, TimeSpan duration, KeyFrameList<T> keyFrames,
                      RepeatMode repeatMode = RepeatMode::Once)
        : TypedAnimation<T>(std::move(name), duration, repeatMode), keyFrames_(std::move(keyFrames)) {
        // Filtering comes first because a span is the distance to the neighbour before, which must
        // be a frame that stays.
        RemoveInvalidKeyFrames();
        ResolveKeyTimes();
    }
    KeyFrameAnimation(TimeSpan duration, KeyFrameList<T> keyFrames, RepeatMode repeatMode = RepeatMode::Once)
        : KeyFrameAnimation({}, duration, std::move(keyFrames), repeatMode) {}

    const KeyFrameList<T>& GetKeyFrames() const { return keyFrames_; }
    /// Takes the frames as they are, with the starts and spans they already have.
    void SetKeyFrames(KeyFrameList<T> keyFrames) { keyFrames_ = std::move(keyFrames); }

    T GetValue(TimeSpan time, const T& defaultValue) const override {
        if (keyFrames_.empty() || time < TimeSpan()) return defaultValue;
        time = this->ToPassTime(time);
        if (time > this->GetDuration()) return keyFrames_.back()->GetValue();

        // The default value stands in for a frame at time zero. With frames of 10 at 100 ms and 20
        // at 300 ms, a time of 200 ms passes the first and gives the second a progress of (200 -
        // 100) / 200 = 0.5. A frame counts as reached at exactly its start, so of two frames at
        // the same time the later one wins, and a resolved span used as the divisor is above zero.
        const T* from = &defaultValue;
        TimeSpan fromTime;
        for (const auto& frame : keyFrames_) {
            if (time < frame->GetStart()) {
                const double progress =
                    (time - fromTime).GetTotalMilliseconds() / frame->GetSpan().GetTotalMilliseconds();
                return frame->Interpolate(*from, frame->GetValue(), static_cast<float>(progress));
            }
            from = &frame->GetValue();
            fromTime = frame->GetStart();
        }
        return *from;
    }

private:
    void RemoveInvalidKeyFrames() {
        KeyFrameList<T> valid;
        // With a duration of 400 ms, starts of 100, 500 and 300 keep just the first: 500 is too
        // late, and 300 comes before 500.
        TimeSpan latest;  // of the dropped frames too
        for (auto& frame : keyFrames_) {
            const TimeSpan start = frame->GetKeyTime().Resolve(this->GetDuration());
            if (start < latest) continue;
            latest = start;
            if (start <= this->GetDuration()) valid.push_back(std::move(frame));
        }
        keyFrames_ = std::move(valid);
    }

    void ResolveKeyTimes() {
        // The first frame's span is measured from zero.
        TimeSpan previous;
        for (const auto& frame : keyFrames_) {
            frame->SetStart(frame->GetKeyTime().Resolve(this->GetDuration()));
            frame->SetSpan(frame->GetStart() - previous);
            previous = frame->GetStart();
        }
    }

    KeyFrameList<T> keyFrames_;
};

/// Builds a nameless animation from key frames of one value type, given by value.
template <class First, class... Rest>
auto MakeAnimation(TimeSpan duration, RepeatMode repeatMode, First first, Rest... rest) {
    using T = typename First::ValueType;
    KeyFrameList<T> frames{std::make_shared<First>(std::move(first)),
                           std::make_shared<Rest>(std::move(rest))...};
    return std::make_shared<KeyFrameAnimation<T>>(duration, std::move(frames), repeatMode);
}

}  // namespace engine
