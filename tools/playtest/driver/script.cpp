/*
 * Plays a script on a running game, turning each line into input or a check. RunScript splits a
 * line into words and hands them to one Interpreter, which looks the first word up in its table of
 * steps and calls the function there with the rest. Actions go to the Player or the Driver, while
 * checks advance the game until a condition holds. Failures are thrown; RunScript adds the line
 * and the state of the screen, and the script ends there.
 */
#include "playtest/driver/script.hpp"

#include <filesystem>
#include <functional>
#include <iomanip>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/format_text.hpp"
#include "base/parse.hpp"
#include "base/time_span.hpp"
#include "engine/ui/controls/toggle_button.hpp"
#include "engine/ui/ui_element.hpp"
#include "framework/input/game_pad.hpp"
#include "framework/input/keys.hpp"
#include "host/views/modal_query.hpp"
#include "localservices/local_services.hpp"
#include "playtest/driver/driver.hpp"
#include "playtest/driver/player.hpp"
#include "playtest/driver/ui_query.hpp"

namespace playtest {
namespace {

using Words = std::vector<std::string>;

const std::map<std::string, Keys> kKeys = {
    {"Enter", Keys::Enter}, {"Escape", Keys::Escape}, {"Space", Keys::Space}, {"Tab", Keys::Tab},
    {"Up", Keys::Up},       {"Down", Keys::Down},     {"Left", Keys::Left},   {"Right", Keys::Right}};
// The direction words are those of kKeys, but here they mean the directional pad: `key Up` presses
// Keys::Up, `button Up` presses Buttons::DPadUp.
const std::map<std::string, Buttons> kButtons = {{"A", Buttons::A},
                                                 {"B", Buttons::B},
                                                 {"Start", Buttons::Start},
                                                 {"Up", Buttons::DPadUp},
                                                 {"Down", Buttons::DPadDown},
                                                 {"Left", Buttons::DPadLeft},
                                                 {"Right", Buttons::DPadRight}};

const std::map<std::string, localservices::Fault> kFaults = {{"None", localservices::Fault::None},
                                                             {"Fail", localservices::Fault::Fail},
                                                             {"Stall", localservices::Fault::Stall},
                                                             {"CloseEarly", localservices::Fault::CloseEarly},
                                                             {"Rubbish", localservices::Fault::Rubbish}};

// Serves step names as well as keys, buttons and faults. Case counts, so `key enter` throws. The
// result refers into the table and lives only as long as it.
template <class Value>
const Value& Look(const std::map<std::string, Value>& table, const std::string& word) {
    const auto found = table.find(word);
    if (found == table.end()) throw std::runtime_error("\"" + word + "\" is not known");
    return found->second;
}

double ToNumber(const std::string& word) {
    const auto number = ParseDouble(word);
    if (!number || *number < 0) throw std::runtime_error("\"" + word + "\" is not an amount");
    return *number;
}

/// Words are split at spaces, except inside double quotes.
Words Split(const std::string& line) {
    std::istringstream stream(line);
    Words words;
    // A `#` starts a comment only where a word would start: `tap a#b # again` gives `tap` and
    // `a#b`, and a quoted "#1" stays a word. At the end of the line the read fails, which ends the
    // loop.
    for (std::string word; (stream >> std::ws).peek() != '#' && stream >> std::quoted(word);)
        words.push_back(word);
    return words;
}

// An element must match in full, while a modal's text need only contain the words: `expect Retry`
// also holds for a modal that says `Retry now`.
bool IsShown(const std::string& nameOrText) {
    return Find(nameOrText) || host::ReadTopModal().find(nameOrText) != std::string::npos;
}

bool IsChecked(const std::string& name) {
    // The name may be that of the switch's caption too.
    for (const UiElement* element = Find(name).get(); element; element = element->GetParent()) {
        if (const auto* toggle = dynamic_cast<const ToggleButton*>(element)) return toggle->IsChecked();
    }
    // Throws instead of answering false, or `off` would hold for a switch that is missing.
    throw std::runtime_error("there is no such switch");
}

bool ShowsInside(const std::string& name, const std::string& text) {
    const UiElementPtr element = Find(name);
    const auto answers = [&](const UiElement& each) {
        return each.GetDisplayedText() == text || each.GetName() == text;
    };
    return element && !FindAll(*element, answers).empty();
}

/// The steps of the language.
class Interpreter {
public:
    Interpreter(Driver& driver, std::filesystem::path outFolder)
        : driver_(driver), player_(driver), outFolder_(std::move(outFolder)) {
        DefineActions();
        DefineChecks();
    }

    // Takes its own copy of the words, since it removes the step's name from them and Repeat
    // passes the same words again. They must not be empty.
    void Run(Words words) {
        const Step& step = Look(steps_, words.front());
        words.erase(words.begin());
        // The steps index their words without looking at the count, so this has to come before the
        // call.
        if (words.size() != step.argumentCount) {
            throw std::runtime_error(FormatText("it takes {0} argument(s)", step.argumentCount));
        }
        step.run(words);
    }

private:
    struct Step {
        std::size_t argumentCount;
        std::function<void(const Words&)> run;
    };

    // The functions keep `this`, so the Interpreter must not be copied or moved once its steps are
    // defined.
    void DefineActions() {
        steps_["tap"] = {1, [this](const Words& words) { player_.Tap(words[0]); }};
        steps_["select"] = {1, [this](const Words& words) { player_.Select(words[0]); }};
        steps_["drag"] = {2, [this](const Words& words) { player_.Drag(words[0], words[1]); }};
        steps_["key"] = {1, [this](const Words& words) { driver_.PressKey(Look(kKeys, words[0])); }};
        steps_["button"] = {1, [this](const Words& words) {
                                player_.ConnectController();
                                driver_.PressButton(Look(kButtons, words[0]));
                            }};
        steps_["begin"] = {0, [this](const Words&) { player_.StartToMenu(); }};
        steps_["drive"] = {0, [this](const Words&) { player_.Drive(); }};
        steps_["wait"] = {
            1, [this](const Words& words) { driver_.Advance(TimeSpan::FromSeconds(ToNumber(words[0]))); }};
        steps_["restart"] = {
            1, [this](const Words& words) { driver_.Restart(TimeSpan::FromHours(ToNumber(words[0]))); }};
        steps_["screenshot"] = {1, [this](const Words& words) {
                                    if (outFolder_.empty()) return;
                                    std::filesystem::create_directories(outFolder_);
                                    driver_.SaveScreenshot(outFolder_ / (words[0] + ".png"));
                                }};
        steps_["fault"] = {2, [this](const Words& words) {
                               // The script names the kind of fault last: `fault x Stall` passes
                               // Fault::Stall first and `x` second.
                               driver_.GetLocalServices().SetFault(Look(kFaults, words[1]), words[0]);
                           }};
        // `until Play tap Next` becomes Repeat({"tap", "Next"}, "Play"). Three words leave room
        // for a step with exactly one argument; any other fails the count in Run.
        steps_["until"] = {3, [this](const Words& words) { Repeat({words[1], words[2]}, words[0]); }};
    }

    void DefineChecks() {
        Check("scene", 1, [this](const Words& words) { return driver_.GetSceneKey() == words[0]; });
        Check("expect", 1, [](const Words& words) { return IsShown(words[0]); });
        Check("absent", 1, [](const Words& words) { return !IsShown(words[0]); });
        Check("inside", 2, [](const Words& words) { return ShowsInside(words[0], words[1]); });
        Check("on", 1, [](const Words& words) { return IsChecked(words[0]); });
        Check("off", 1, [](const Words& words) { return !IsChecked(words[0]); });
        Check("seen", 1, [](const Words& words) { return Player::IsInView(words[0]); });
        Check("closing", 0, [this](const Words&) { return driver_.GetGame().IsExitRequested(); });
    }

    /// A check waits for its condition.
    void Check(const char* name, std::size_t argumentCount, std::function<bool(const Words&)> holds) {
        // `holds` is moved into the stored function, which runs after Check has returned. The
        // check passes as soon as its condition is true, so `absent` also passes for an element
        // that has yet to appear.
        steps_[name] = {argumentCount, [this, holds = std::move(holds)](const Words& words) {
                            if (!driver_.AdvanceUntil([&] { return holds(words); }))
                                throw std::runtime_error("it is not so");
                        }};
    }

    /// Does a step every second until something can be used: for popups whose number depends on the play.
    void Repeat(const Words& step, const std::string& goal) {
        constexpr int kMostTries = 30;
        const auto reached = [&goal] { return Player::CanUse(goal); };
        // The goal is tested first, so no step is done if it can be used already. There are up to
        // 31 waits for 30 tries: `tries` 0 to 29 may each do the step, and one more failed wait
        // ends in the throw.
        for (int tries = 0; !driver_.AdvanceUntil(reached, TimeSpan::FromSeconds(1)); ++tries) {
            if (tries == kMostTries) throw std::runtime_error("it never came");
            // Tap and Select throw when their element does not come, which would end the script
            // between two popups. Such a turn is skipped but still counts as a try. Other steps,
            // such as `key`, run every time.
            const bool needsElement = step[0] == "tap" || step[0] == "select";
            if (!needsElement || Player::CanUse(step[1])) Run(step);
        }
    }

    Driver& driver_;
    Player player_;
    std::filesystem::path outFolder_;
    std::map<std::string, Step> steps_;
};

}  // namespace

void RunScript(Driver& driver, std::string_view script, std::string_view scriptName,
               const std::filesystem::path& outFolder) {
    Interpreter interpreter(driver, outFolder);
    std::istringstream lines{std::string(script)};
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Blank and comment lines count too, so that the number is the line's place in the script.
        ++number;
        const Words words = Split(line);
        if (words.empty()) continue;
        try {
            interpreter.Run(words);
        } catch (const std::exception& failure) {
            throw std::runtime_error(FormatText("{0}:{1}: {2}: {3}\nin scene {4}:\n{5}", scriptName, number,
                                                line, failure.what(), driver.GetSceneKey(),
                                                DumpUi() + host::ReadTopModal()));
        }
    }
}

}  // namespace playtest
