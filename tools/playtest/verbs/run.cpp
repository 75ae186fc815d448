/*
 * Registers a verb that binds its command-line options first, then on running reads the whole
 * script into memory and plays it through a driver built from those options.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "playtest/driver/driver.hpp"
#include "playtest/driver/script.hpp"
#include "playtest/verb.hpp"

namespace playtest {
namespace {

struct RunOptions {
    DriverOptions driver;
    std::filesystem::path script;
    std::filesystem::path outFolder;
};

int Run(const RunOptions& options) {
    std::ostringstream script;
    // An empty file inserts nothing and only sets failbit on this stream, so the text is simply
    // empty.
    script << std::ifstream(options.script).rdbuf();
    Driver driver(options.driver);
    RunScript(driver, script.str(), options.script.string(), options.outFolder);
    return EXIT_SUCCESS;
}

Verb::Action SetUp(CLI::App& command) {
    // CLI11 writes into these fields when it parses, after this function has returned, so the
    // action shares ownership to keep them alive.
    const auto options = std::make_shared<RunOptions>();
    // A script answers the terms itself, as a player would.
    options->driver.acceptTerms = false;
    AddDriverOptions(command, options->driver);
    command.add_option("file", options->script, "The script")->required()->check(CLI::ExistingFile);
    command.add_option("--out", options->outFolder,
                       "The folder for its screenshots (default: none are taken)");
    return [options] { return Run(*options); };
}

const Verb kVerb("run", "Play a script, and fail with the line that does not hold", SetUp);

}  // namespace

}  // namespace playtest
