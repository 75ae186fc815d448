#pragma once

#include "game/core/save/persistable.hpp"

namespace game {

/// The best grade reached in one level: 0 not finished, 1 to 5 stars, 6 perfect.
class LevelRecord {
public:
    static constexpr int kTopDisplayGrade = 5;
    static constexpr int kPerfectGrade = 6;

    explicit LevelRecord(int level) : level_(level) {}
    LevelRecord(int level, int grade, bool perfect);

    int GetLevel() const { return level_; }
    int GetGrade() const { return grade_; }
    /// The stars shown: a perfect grade shows as five.
    int GetDisplayGrade() const { return IsPerfect() ? kTopDisplayGrade : grade_; }
    bool IsCompleted() const { return grade_ > 0; }
    bool IsPerfect() const { return grade_ == kPerfectGrade; }
    /// Whether this is one of the 30 night levels that an achievement counts.
    bool IsListed() const;

    void Write(IKeyValueWriter& writer) const;
    void Read(IKeyValueReader& reader);

private:
    int level_;
    int grade_ = 0;
};

}  // namespace game
