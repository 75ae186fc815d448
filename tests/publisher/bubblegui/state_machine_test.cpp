/*
 * Checks the order in which a state machine calls its states, using fakes that append each call to
 * one shared log. The fixture's Add hands a fake to the machine and keeps a reference, through
 * which a test sets the answer of the next update or compares identity. Comparing the whole log
 * catches a missing, extra or misplaced call at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "publisher/bubblegui/states/qzv_state_machine.hpp"

namespace bubblegui {
namespace {

/// Writes what happens to it into a shared log and answers `next` from its updates.
class LoggingState final : public QzvState {
public:
    LoggingState(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

    std::string_view Update(double, double) override {
        log_.push_back(name_ + ".update");
        // The caller gets a view into the member, so the text stays valid after the return; a view
        // of a local string would dangle.
        return next;
    }
    void Enter() override { log_.push_back(name_ + ".enter"); }
    void Exit() override { log_.push_back(name_ + ".exit"); }
    void TouchesEnded(const ViewTouch&) override { log_.push_back(name_ + ".touch"); }
    // The opposite of what the machine answers without a state, so a test can tell which of the
    // two replied.
    bool GestureRecognizerShouldBegin(const Gesture&) override { return false; }

    std::string next;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class QzvStateMachineTest : public ::testing::Test {
protected:
    // The machine owns the state from here on, so the returned reference is good only as long as
    // the machine keeps it.
    LoggingState& Add(const std::string& id) {
        auto state = std::make_unique<LoggingState>(id, log);
        LoggingState& kept = *state;
        machine.AddState(std::move(state), id);
        return kept;
    }

    // Declared before the machine and so destroyed after it, because the states refer to this log.
    std::vector<std::string> log;
    QzvStateMachine machine;
};

TEST_F(QzvStateMachineTest, ChangesStateOnlyToRegisteredIdsAndReentersTheSameOne) {
    Add("a");
    LoggingState& b = Add("b");
    machine.SetState("a");
    // An unknown id must not even exit the current state: the log goes straight from the first
    // "a.enter" to the exit caused by the next call.
    machine.SetState("missing");
    EXPECT_EQ(machine.GetCurrentState(), "a");
    machine.SetState("a");
    // The update of b answers "a", which gives the last three entries: b.update, b.exit, a.enter.
    b.next = "a";
    machine.SetState("b");
    machine.UpdateStateWithTimestep(1.0 / 30, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a.exit", "a.enter", "a.exit", "b.enter", "b.update",
                                             "b.exit", "a.enter"}));
}

TEST_F(QzvStateMachineTest, AnUnknownAnswerKeepsTheStateForTheNextUpdate) {
    LoggingState& a = Add("a");
    machine.SetState("a");
    a.next = "nowhere";
    machine.UpdateStateWithTimestep(1.0 / 30, 1);
    machine.UpdateStateWithTimestep(1.0 / 30, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a.update", "a.update"}));
}

TEST_F(QzvStateMachineTest, WithoutACurrentStateNothingRunsAndTheQuestionsHaveTheirDefaults) {
    Add("a");
    machine.SetState("a");
    // Leaves the current state through its exit but keeps it registered, which is why SetState
    // works again further down.
    machine.Shutdown();
    EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a.exit"}));
    EXPECT_TRUE(machine.GetCurrentState().empty());
    machine.UpdateStateWithTimestep(1.0 / 30, 1);
    machine.TouchesEnded({});
    const Gesture pan{GestureKind::Pan};
    const Gesture press{GestureKind::LongPress};
    EXPECT_TRUE(machine.GestureRecognizerShouldBegin(pan));
    EXPECT_TRUE(machine.GestureRecognizerShouldReceiveTouch(pan, {}));
    EXPECT_FALSE(machine.GestureRecognizerShouldRecognizeSimultaneously(pan, press));
    EXPECT_EQ(log.size(), 2u);
    EXPECT_NE(machine.FindState("a"), nullptr) << "the states stay registered";

    machine.SetState("a");
    EXPECT_FALSE(machine.GestureRecognizerShouldBegin(pan)) << "the current state answers";
    machine.TouchesEnded({});
    EXPECT_EQ(log.back(), "a.touch");
}

TEST_F(QzvStateMachineTest, RemovingTheCurrentStateRunsNoExitAndEmptyIdsAreIgnored) {
    Add("a");
    machine.SetState("a");
    machine.RemoveStateWithId("a");
    EXPECT_TRUE(machine.GetCurrentState().empty());
    EXPECT_EQ(log, (std::vector<std::string>{"a.enter"}));

    machine.AddState(std::make_unique<LoggingState>("empty", log), "");
    EXPECT_EQ(machine.FindState(""), nullptr);
    Add("b");
    // A second state under a used id takes the place of the first, so the lookup must give the
    // newer address.
    LoggingState& replacement = Add("b");
    EXPECT_EQ(machine.FindState("b"), &replacement);
}

}  // namespace
}  // namespace bubblegui
