/*
 * Builds the command line from the registered verbs and runs the one asked for. Each verb declares
 * its options before the parsing; its action runs as a callback within `parse`, so what it throws
 * is caught around that call.
 */
#include <cstdlib>
#include <iostream>
#include <string>

#include <fmt/format.h>

#include "base/log.hpp"
#include "base/strings.hpp"
#include "playtest/verb.hpp"

namespace {

/// The command of that name, made together with its group where there is none yet.
CLI::App& AddCommand(CLI::App& parser, std::string_view name) {
    CLI::App* command = &parser;
    for (const std::string_view word : base::Split(name, " ")) {
        const auto known =
            command->get_subcommands([word](CLI::App* each) { return each->get_name() == word; });
        // For `shots levels`, `shots` is first made with an optional subcommand, and the next word
        // makes it require one; `levels`, being last, keeps it optional. A bare `shots` is thus an
        // error.
        command->require_subcommand(1);
        command = known.empty() ? command->add_subcommand(std::string(word)) : known.front();
        command->require_subcommand(0, 1);
    }
    return *command;
}

/// A group says which commands it holds, so that the list of commands has no blank line.
void DescribeGroups(CLI::App& parser) {
    for (CLI::App* group : parser.get_subcommands({})) {
        // An empty description marks a group, so the verbs must have been added with theirs before
        // this runs.
        if (!group->get_description().empty()) continue;
        std::string names;
        for (const CLI::App* command : group->get_subcommands({})) {
            if (!names.empty()) names += ", ";
            names += command->get_name();
        }
        group->description(fmt::format("One of: {}", names));
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App parser("Plays Brellivantor without a display, on simulated time.", "playtest");
    // Stays a failure if the action throws.
    int status = EXIT_FAILURE;
    for (const playtest::Verb* verb : playtest::Verb::GetAll()) {
        CLI::App& command = AddCommand(parser, verb->name);
        command.description(verb->description);
        command.callback([&status, action = verb->setUp(command)] { status = action(); });
    }
    DescribeGroups(parser);

    try {
        parser.parse(argc, argv);
    } catch (const CLI::ParseError& problem) {
        // CLI11 throws for --help too, and `exit` then prints the help and gives 0.
        return parser.exit(problem);
    } catch (...) {
        std::cerr << "playtest: " << base::DescribeFailure(std::current_exception()) << '\n';
    }
    return status;
}
