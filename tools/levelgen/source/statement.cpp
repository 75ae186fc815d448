/*
 * Cuts the text of a level source into statements and hands out their parts on request. Parse
 * splits each line into tokens, and the constructor sorts those after the keyword into numbers,
 * options and words, so the getters only look things up. Words and option names start out in
 * `unused_`, and the const getters strike them off as they are read, so RequireAllUsed belongs
 * after the last read. Numbers are not tracked there. What is missing or malformed ends in Fail,
 * which throws with the statement's place and keyword.
 */
#include "levelgen/source/statement.hpp"

#include <charconv>
#include <optional>
#include <sstream>

#include "bake/core/source_files.hpp"

namespace levelgen {
namespace {

// The whole text has to be one plain decimal: `-2.5` passes, while `1e3` stops at the `e` and
// `12px` at the `p`. from_chars also reads `inf` and `nan`, which the finite check turns away.
std::optional<double> AsNumber(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string Unquoted(std::string text) {
    std::erase(text, '"');
    return text;
}

}  // namespace

// The first token becomes the keyword, so `tokens` must not be empty; Parse only builds a
// statement once it has one.
Statement::Statement(bake::SourceLocation where, const std::vector<std::string>& tokens)
    : where_(std::move(where)), keyword_(tokens.front()) {
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        const std::size_t equals = token.find('=');
        if (const auto number = AsNumber(token)) {
            numbers_.push_back(*number);
        } else if (equals != std::string::npos && token.front() != '"') {
            // `name="a b"` is an option, but `"a=b"` starts with a quote and stays a word. When a
            // name is repeated, the last value wins.
            options_[token.substr(0, equals)] = Unquoted(token.substr(equals + 1));
            unused_.insert(token.substr(0, equals));
        } else {
            words_.push_back(Unquoted(token));
            unused_.insert(words_.back());
        }
    }
}

std::vector<Statement> Statement::Parse(std::string_view text, const std::string& fileName) {
    std::vector<Statement> statements;
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::vector<std::string> tokens;
        std::string token;
        bool quoted = false;
        // The added `#` ends the last token and statement of the line, so no code is needed for
        // that after the loop.
        for (const char c : line + "#") {
            if (c == '"') quoted = !quoted;
            // Quotes stay in the token for the constructor to see: `"12"` is then a word, not a
            // number, and `""` still counts as a token.
            if (quoted || std::string_view(" \t\r;#").find(c) == std::string_view::npos) {
                token += c;
                continue;
            }
            if (!token.empty()) tokens.push_back(std::exchange(token, {}));
            // Blank lines, pure comments and doubled semicolons have no tokens and give no
            // statement.
            if ((c == ';' || c == '#') && !tokens.empty()) {
                statements.emplace_back(bake::SourceLocation{fileName, number}, std::exchange(tokens, {}));
            }
            if (c == '#') break;
        }
        if (quoted) throw bake::SourceError({fileName, number}, "a quotation is not closed");
    }
    return statements;
}

std::vector<Statement> Statement::Load(const std::filesystem::path& file) {
    return Parse(bake::ReadSource(file), file.string());
}

const std::string& Statement::Word(std::size_t index) const {
    if (index >= words_.size()) Fail("a word is missing");
    unused_.erase(words_[index]);
    return words_[index];
}

std::string Statement::WordOr(std::size_t index, const std::string& fallback) const {
    return index < words_.size() ? Word(index) : fallback;
}

// Asking is enough to make the word a known one, whether or not it was written.
bool Statement::Flag(const std::string& word) const {
    unused_.erase(word);
    return std::ranges::find(words_, word) != words_.end();
}

double Statement::Number(std::size_t index) const {
    if (index >= numbers_.size()) Fail("a number is missing");
    return numbers_[index];
}

double Statement::NumberOr(std::size_t index, double fallback) const {
    return index < numbers_.size() ? numbers_[index] : fallback;
}

// At least two points are required. With an odd count, such as five numbers from 0, Point(4) asks
// for number 5 and fails.
Points Statement::PointsFrom(std::size_t first) const {
    Points points = {Point(first), Point(first + 2)};
    for (std::size_t i = first + 4; i < numbers_.size(); i += 2) points.push_back(Point(i));
    return points;
}

Box Statement::BoxAt(std::size_t first) const {
    Box box = Box::FromCorner(Number(first), Number(first + 1), Number(first + 2), Number(first + 3));
    box.pose.heading = Radians(Option("turn", 0));
    return box;
}

std::string Statement::Text(const std::string& name, const std::string& fallback) const {
    const auto found = options_.find(name);
    if (found == options_.end()) return fallback;
    unused_.erase(name);
    return found->second;
}

// The fallback stands in only for an absent option; one that is present but not a number fails.
double Statement::Option(const std::string& name, double fallback) const {
    return options_.contains(name) ? ToNumber(Text(name)) : fallback;
}

Vec Statement::Pair(const std::string& name, Vec fallback) const {
    if (!options_.contains(name)) return fallback;
    const auto parts = SplitList(Text(name));
    if (parts.size() != 2) Fail("'" + name + "' takes two numbers with a comma between them");
    return {ToNumber(parts[0]), ToNumber(parts[1])};
}

double Statement::ToNumber(const std::string& text) const {
    const auto number = AsNumber(text);
    if (!number) Fail("'" + text + "' is not a number");
    return *number;
}

void Statement::RequireAllUsed() const {
    if (!unused_.empty()) Fail("'" + *unused_.begin() + "' means nothing here");
}

void Statement::Fail(const std::string& message) const {
    throw bake::SourceError(where_, keyword_ + ": " + message);
}

// An empty part in the middle is kept, but a trailing comma adds none: `a,,b` gives three parts
// and `12,` only one, which Pair then refuses.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> parts;
    std::istringstream stream(text);
    for (std::string part; std::getline(stream, part, ',');) parts.push_back(part);
    return parts;
}

}  // namespace levelgen
