/*
 * Collects the names that the bundle has to provide, each with its kind and the place that
 * mentions it. `ScanNames` walks the project and gives each sort of file to its own function, and
 * they all add to one list. C++ code goes through `CodeScanner`, which eats its way along `rest_`:
 * what a `Take` or `Skip` method has consumed is gone, so the order of the calls decides how a
 * character is read. Layouts, key lists, achievements and products need no such care, as their
 * names stand in known attributes, lines or fields.
 */
#include "bake/kinds/names/name_scanner.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "bake/core/source_files.hpp"
#include "bake/core/xml_source.hpp"
#include "base/json.hpp"
#include "base/strings.hpp"
#include "base/utf8.hpp"
#include "engine/content/content_format.hpp"

namespace bake {
namespace {

namespace fs = std::filesystem;

/// In the order of `NameKind`.
constexpr std::array<std::string_view, 5> kSuffixes = {"region", "sound", "font", "animation", "text"};

/// Knows just enough C++ to tell string literals from comments, characters and numbers.
class CodeScanner {
public:
    CodeScanner(std::string_view code, const fs::path& file) : code_(code), rest_(code), file_(file) {}

    std::vector<NameUse> Scan() {
        for (SkipBlanks(); !rest_.empty(); SkipBlanks()) {
            if (rest_.starts_with('"')) {
                ScanLiterals();
                // Cleared only after `ScanLiterals`, which reads the flag to decide whether bounds
                // follow.
                declaresFamily_ = false;
            } else if (Take("'")) {
                // Character literals are consumed and dropped; otherwise the quote in '"' would
                // open a string.
                TakeQuoted('\'');
            } else if (const std::string_view word = TakeWord(); word.empty()) {
                // An opening bracket may stand between `NameFamily` and its literal. Any other
                // sign, such as ';' or '&', ends the declaration.
                if (rest_[0] != '{' && rest_[0] != '(') declaresFamily_ = false;
                rest_.remove_prefix(1);
            } else {
                // "NameFamily{", "NameFamily(" or "NameFamily kName{" declares the family of the next
                // literal.
                declaresFamily_ = word == "NameFamily" || (declaresFamily_ && !familyNamed_);
                // Allows one identifier after `NameFamily`: in "NameFamily kRanks{" the name sets
                // this flag, and a second word would then clear `declaresFamily_`.
                familyNamed_ = declaresFamily_ && word != "NameFamily";
                if (word == "operator") {
                    Take("\"\"");  // the definition of a suffix, not a use
                } else if (word == "R" && Take("\"")) {
                    // For R"x(...)x" the delimiter is "x" and the literal ends at )x". The content
                    // is skipped whole, so quotes inside it open no literals and it yields no
                    // names.
                    const std::string delimiter(rest_.substr(0, rest_.find('(')));
                    SkipPast(")" + delimiter + "\"");
                }
            }
        }
        // Moves the list out, so a scanner is good for one `Scan`; `ScanCode` makes a new one for
        // each source.
        return std::move(uses_);
    }

private:
    void ScanLiterals() {
        // Kept from before the first quote is consumed, so that a literal spread over several
        // lines is reported at its first.
        const char* start = rest_.data();
        std::string text;
        auto suffix = kSuffixes.end();
        for (; Take("\""); SkipBlanks()) {
            text += TakeQuoted('"');
            // The suffix must touch the closing quote, as blanks are skipped only afterwards. It
            // counts for the whole run: "a" "b"_region gives the region "ab".
            if (Take("_")) suffix = std::ranges::find(kSuffixes, TakeWord());
        }
        // Literals without a suffix, or with one that is not in `kSuffixes`, are no names and
        // leave no trace.
        if (suffix == kSuffixes.end()) return;
        const int line = 1 + static_cast<int>(std::count(code_.data(), start, '\n'));
        // The position in `kSuffixes` is the value of the kind: "font" stands at index 2, which is
        // `NameKind::Font`. `ToString` goes the opposite way, so the array and the enum must
        // change together.
        uses_.push_back({static_cast<NameKind>(suffix - kSuffixes.begin()), std::move(text), {file_, line}});
        if (declaresFamily_) uses_.back().numbers = TakeBounds(uses_.back().where);
    }

    /// ", 1, 4" after the format of a `NameFamily`.
    std::pair<int, int> TakeBounds(const SourceLocation& where) {
        std::array<int, 2> bounds{};
        for (int& bound : bounds) {
            SkipBlanks();
            const bool comma = Take(",");
            SkipBlanks();
            // The sign is taken apart because `TakeWord` stops at '-'; the bound is negated once
            // its digits are read.
            const bool negative = Take("-");
            const std::string_view digits = TakeWord();
            const auto [end, error] = std::from_chars(digits.begin(), digits.end(), bound);
            // The number has to fill the whole word. A constant's name, "4u", "1'000" or a value
            // too large for an int is refused, since the scanner can't evaluate code.
            if (!comma || digits.empty() || end != digits.end() || error != std::errc())
                throw SourceError(where, "a name family needs its first and last number written as numbers");
            if (negative) bound = -bound;
        }
        return {bounds[0], bounds[1]};
    }

    // Expects the opening quote to be consumed already. A line's end also stops it, so an unpaired
    // quote can't swallow the rest of the source.
    std::string TakeQuoted(char quote) {
        std::string text;
        while (!rest_.empty()) {
            const char c = TakeCharacter();
            if (c == quote || c == '\n') break;
            if (c == '\\' && !rest_.empty()) {
                AppendEscaped(text);
            } else {
                text += c;
            }
        }
        return text;
    }

    // Continues after the backslash. Besides \n and \t, a character stands for itself, which
    // covers escaped quotes and backslashes.
    void AppendEscaped(std::string& text) {
        const char c = TakeCharacter();
        if (c != 'u' && c != 'x') {
            text += c == 'n' ? '\n' : c == 't' ? '\t' : c;
            return;
        }
        const std::string_view digits = rest_.substr(0, c == 'u' ? 4 : 2);
        unsigned value = 0;
        rest_.remove_prefix(std::from_chars(digits.begin(), digits.end(), value, 16).ptr - digits.begin());
        if (c == 'u') {
            base::AppendUtf8(text, value);
        } else {
            text += static_cast<char>(value);
        }
    }

    /// An identifier, or a number together with its digit separators.
    std::string_view TakeWord() {
        // In 1'000 the apostrophe belongs to the number; left behind, it would look like the start
        // of a character literal.
        const bool isNumber = !rest_.empty() && std::isdigit(static_cast<unsigned char>(rest_[0]));
        const auto belongs = [=](unsigned char c) {
            return std::isalnum(c) || c == '_' || (isNumber && c == '\'');
        };
        const std::string_view word(rest_.begin(), std::ranges::find_if_not(rest_, belongs));
        rest_.remove_prefix(word.size());
        return word;
    }

    void SkipBlanks() {
        while (!rest_.empty()) {
            if (std::isspace(static_cast<unsigned char>(rest_[0]))) {
                rest_.remove_prefix(1);
            } else if (Take("//")) {
                SkipPast("\n");
            } else if (Take("/*")) {
                SkipPast("*/");
            } else {
                return;
            }
        }
    }

    // Without the end mark everything left is consumed, so an unclosed comment finishes the scan.
    void SkipPast(std::string_view end) {
        const std::size_t at = rest_.find(end);
        rest_.remove_prefix(at == std::string_view::npos ? rest_.size() : at + end.size());
    }

    char TakeCharacter() {
        // The text must not be empty; both callers check that first.
        const char c = rest_[0];
        rest_.remove_prefix(1);
        return c;
    }

    // Consumes nothing unless the whole token matches, so callers can try one token after another.
    bool Take(std::string_view token) {
        if (!rest_.starts_with(token)) return false;
        rest_.remove_prefix(token.size());
        return true;
    }

    std::string_view code_;
    std::string_view rest_;
    const fs::path& file_;
    std::vector<NameUse> uses_;
    bool declaresFamily_ = false;
    bool familyNamed_ = false;
};

void ScanLayout(const fs::path& file, std::vector<NameUse>& uses) {
    const XmlSource layout(file);
    // The query visits elements at any depth, the root included.
    for (const pugi::xpath_node& found : layout.GetRoot().select_nodes("//*")) {
        if (const pugi::xml_attribute texture = found.node().attribute(engine::format::atlas::kTexture)) {
            uses.push_back({NameKind::Region, texture.value(), layout.Locate(found.node())});
        }
    }
}

void ScanKeyList(const fs::path& file, std::vector<NameUse>& uses) {
    for (const SourceLine& line : ReadLines(file)) {
        // A key file writes a line break as backslash and n. It becomes a real one here, as
        // `AppendEscaped` does for literals, so both spell the same text alike.
        uses.push_back({NameKind::Text, base::ReplaceAll(line.text, "\\n", "\n"), line.where});
    }
}

/// The names that a data file holds in the given attributes of its elements, such as achievements' captions.
void ScanAttributes(const fs::path& file, NameKind kind, std::initializer_list<const char*> attributes,
                    std::vector<NameUse>& uses) {
    // The file is optional: without it there are no names and no error.
    if (!fs::exists(file)) return;
    const XmlSource source(file);
    for (const pugi::xpath_node& found : source.GetRoot().select_nodes("//*")) {
        for (const char* attribute : attributes) {
            if (const pugi::xml_attribute text = found.node().attribute(attribute)) {
                uses.push_back({kind, text.value(), source.Locate(found.node())});
            }
        }
    }
}

/// The titles of the host store's products, which the store shows translated.
void ScanProductTitles(const fs::path& file, std::vector<NameUse>& uses) {
    if (!fs::exists(file)) return;
    std::string error;
    const std::optional<base::Json> products = base::ParseJson(ReadSource(file), &error);
    // Broken JSON and a top level other than a list both stop the scan, while a product without a
    // title is passed over below.
    if (!products || !products->is_array()) throw SourceError({file}, "expected a list of products " + error);
    for (const base::Json& product : *products) {
        if (std::optional<std::string> title = base::FindString(product, "title")) {
            uses.push_back({NameKind::Text, std::move(*title), {file}});
        }
    }
}

}  // namespace

std::vector<NameUse> ScanCode(std::string_view code, const fs::path& file) {
    return CodeScanner(code, file).Scan();
}

std::vector<NameUse> ScanNames(const fs::path& sourceDir) {
    std::vector<NameUse> uses;
    for (const char* folder : {"../src", "../tools"}) {
        for (const fs::path& file : ListSources((sourceDir / folder).lexically_normal())) {
            if (file.extension() != ".cpp" && file.extension() != ".hpp") continue;
            std::ranges::move(ScanCode(ReadSource(file), file), std::back_inserter(uses));
        }
    }
    for (const fs::path& file : ListSources(sourceDir / "data/layouts", ".xml")) ScanLayout(file, uses);
    for (const fs::path& file : ListSources(sourceDir / "text", ".keys")) ScanKeyList(file, uses);
    ScanAttributes(sourceDir / "data/achievements.xml", NameKind::Text, {"caption", "detail"}, uses);
    ScanAttributes(sourceDir / "data/achievements.xml", NameKind::Region, {"icon"}, uses);
    ScanProductTitles(sourceDir / "bundles/host/products.json", uses);
    return uses;
}

std::string_view ToString(NameKind kind) {
    return kSuffixes[static_cast<std::size_t>(kind)];
}

}  // namespace bake
