/*
 * Keeps the list of the program's commands, which each Verb joins as it is constructed, and adds
 * the options that commands can share.
 */
#include "playtest/verb.hpp"

#include <string>

namespace playtest {

Verb::Verb(const char* verbName, const char* verbDescription, SetUp verbSetUp)
    : name(verbName), description(verbDescription), setUp(verbSetUp) {
    // The list keeps the address, so a Verb must stay where it was made.
    GetAll().push_back(this);
}

std::vector<const Verb*>& Verb::GetAll() {
    // Made on the first call, so that verbs in other files can register in whatever order their
    // constants are initialized.
    static std::vector<const Verb*> verbs;
    return verbs;
}

void AddDriverOptions(CLI::App& command, DriverOptions& options) {
    const auto setSize = [&options](const std::string& text) {
        const std::optional<Point> size = app::ParseWindowSize(text);
        if (!size) throw CLI::ValidationError("--size", "expected a size such as 1280x720");
        options.size = *size;
    };
    command.add_option_function<std::string>("--size", setSize, "The picture's size")->type_name("WxH");
    command.add_option("--seed", options.seed, "The seed of the random source");
    command.add_option("--data-dir", options.dataFolder, "The data folder (default: a temporary one)");
    command.add_option("--config", options.configFile, "A settings file");
    command.add_flag("--tools", options.tools, "Switch the development tools on");
}

}  // namespace playtest
