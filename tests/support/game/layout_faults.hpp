#pragma once

#include <string>
#include <vector>

namespace engine {
class UiElement;
}

namespace support {

/// What a player would see as broken in the visible tree at `root`, one line for each fault: a text outside
/// its control, overlapping texts, a text shrunk too small to read, a control or text off the screen, a
/// button or panel without its picture. Items of a scroll list may be off the screen. Pass the top popup or
/// screen, not what it covers. `EXPECT_EQ(FindLayoutFaults(*popup), kNoFaults);`
std::vector<std::string> FindLayoutFaults(const engine::UiElement& root);

/// The lines of a log (GameFixture::logLines) that tell of a region that no loaded atlas has.
std::vector<std::string> FindMissingRegions(const std::vector<std::string>& logLines);

inline const std::vector<std::string> kNoFaults;

}  // namespace support
