/*
 * The command line of the baker: it parses the options, runs one mode and reports the outcome as
 * the exit code. Run chooses between two checks, a listing of texts and the bake itself. Problems
 * that a check finds go to the error stream one per line, while exceptions from any mode end in
 * main as a single message.
 */
#include <fmt/format.h>

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>
#include <cstdlib>
#include <optional>

#include "bake/core/bakery.hpp"
#include "bake/kinds/names/content_check.hpp"
#include "bake/kinds/text/translation_check.hpp"
#include "bake/kinds/text/translations.hpp"

namespace {

namespace fs = std::filesystem;

struct Options {
    fs::path sourceDir = BAKE_SOURCE_DIR;
    fs::path outputDir = BAKE_OUTPUT_DIR;
    fs::path sheetsDir;
    // Its presence alone makes Bake skip the baking, whatever the prefix is.
    std::optional<std::string> shownPrefix;
    double zoom = 1;
    bool check = false;
    bool checkTexts = false;
    bool listTexts = false;
};

// Compares the names in the sources with the output folder as it stands; nothing is baked first,
// so an old bundle gives old answers.
int CheckNames(const Options& options) {
    const std::vector<std::string> problems =
        bake::CheckContentNames(bake::ScanNames(options.sourceDir), options.outputDir / bake::kContentRoot);
    for (const std::string& problem : problems) fmt::print(stderr, "{}\n", problem);
    if (problems.empty()) fmt::print("The bundle has everything that the code names.\n");
    return problems.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

// Like CheckNames it prints all problems before failing, so one run shows the whole list.
int CheckTexts(const Options& options) {
    const std::vector<std::string> problems =
        bake::CheckTranslations(bake::ScanNames(options.sourceDir), bake::LoadTranslations(options.sourceDir),
                                options.outputDir / bake::kContentRoot);
    for (const std::string& problem : problems) fmt::print(stderr, "{}\n", problem);
    if (problems.empty()) fmt::print("Every language translates every text, and its fonts draw them.\n");
    return problems.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

void Bake(const Options& options) {
    // The stamps lie beside the bundle, so that they are not installed with it.
    const fs::path bundle = fs::absolute(options.outputDir / "").parent_path();
    // The empty component and parent_path above make "out" and "out/" the same path, so the stamps
    // go to "out.bake-stamps". With the slash left on, they would land inside the bundle as
    // "out/.bake-stamps".
    bake::Bakery bakery(options.sourceDir, bundle, bundle.string() + ".bake-stamps");
    bakery.PlanAllKinds();
    // With a prefix the bake and the sheets of the kinds are skipped. Without one the bundle is
    // brought up to date first, and the sheets follow if a folder was given.
    if (!options.shownPrefix) {
        if (bakery.Bake() == 0) fmt::print("The content is up to date.\n");
        if (options.sheetsDir.empty()) return;
        bakery.WriteSheets(options.sheetsDir);
    }
    // Reached with a sheets folder in both cases: the return above covers a plain bake, and --show
    // needs --sheets.
    bakery.WritePictureSheets(options.sheetsDir, options.shownPrefix.value_or(""), options.zoom);
}

// The first matching flag wins, so --check together with --texts runs just the check. None of the
// three flags bakes anything.
int Run(const Options& options) {
    if (options.check) return CheckNames(options);
    if (options.checkTexts) return CheckTexts(options);
    if (options.listTexts) {
        // The text goes in as an argument, because its own {0} placeholders would be taken for
        // format fields.
        fmt::print("{}", bake::FormatBlankTranslation(bake::ScanNames(options.sourceDir)));
    } else {
        Bake(options);
    }
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app(
        "Turns the sources in content/ into the bundle that the game loads. BAKE_JOBS limits its threads.");
    app.add_option("--sources", options.sourceDir, "The folder of sources");
    app.add_option("--output", options.outputDir, "The bundle's folder");
    auto* sheets = app.add_option("--sheets", options.sheetsDir, "Also write contact sheets to this folder");
    app.add_option("--show", options.shownPrefix,
                   "Bake nothing; show pictures whose name, atlas or folder begins so")
        ->needs(sheets);
    // The range is tested while parsing, so a zoom of 0 is refused before any work starts.
    app.add_option("--zoom", options.zoom, "Pixels per unit on the sheets of pictures")
        ->check(CLI::Range(0.1, 8.0));
    app.add_flag("--check", options.check, "Fail if the code names something that the bundle lacks");
    app.add_flag("--check-texts", options.checkTexts,
                 "Fail if a language lacks a text, keeps one that the game no longer uses, or has a "
                 "character that its fonts lack");
    app.add_flag("--texts", options.listTexts,
                 "Print every text that a player reads, as a blank translation");
    // The macro returns from main by itself on a bad option and after --help.
    CLI11_PARSE(app, argc, argv);

    try {
        return Run(options);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
}
