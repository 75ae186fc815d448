#pragma once

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bake/core/source_error.hpp"
#include "levelgen/geometry/shapes.hpp"

namespace levelgen {

/// One statement of a level source: a keyword, then words, numbers and `name=value` options in any order.
/// It remembers what was asked of it, so that a misspelt word is an error and not a silent default.
class Statement {
public:
    Statement(bake::SourceLocation where, const std::vector<std::string>& tokens);

    /// Statements end at a line break or a `;`. A `#` starts a comment, and double quotes keep spaces.
    static std::vector<Statement> Parse(std::string_view text, const std::string& fileName);
    static std::vector<Statement> Load(const std::filesystem::path& file);

    const std::string& GetKeyword() const { return keyword_; }
    const bake::SourceLocation& GetLocation() const { return where_; }

    std::size_t CountWords() const { return words_.size(); }
    const std::string& Word(std::size_t index) const;
    std::string WordOr(std::size_t index, const std::string& fallback) const;
    /// Whether `word` is among the words.
    bool Flag(const std::string& word) const;

    std::size_t CountNumbers() const { return numbers_.size(); }
    double Number(std::size_t index) const;
    double NumberOr(std::size_t index, double fallback) const;
    Vec Point(std::size_t index) const { return {Number(index), Number(index + 1)}; }
    /// The numbers from `first` on, in pairs.
    Points PointsFrom(std::size_t first) const;
    /// x, y and an optional heading in degrees.
    Pose PoseAt(std::size_t first) const { return {Point(first), Radians(NumberOr(first + 2, 0))}; }
    /// Left, top, width and height, turned about the middle by the option `turn`.
    Box BoxAt(std::size_t first) const;

    std::string Text(const std::string& name, const std::string& fallback = {}) const;
    double Option(const std::string& name, double fallback) const;
    /// An option written `12,34`.
    Vec Pair(const std::string& name, Vec fallback) const;

    /// The value that `choices` gives for `word`.
    template <class T>
    T Choose(const std::string& word, std::initializer_list<std::pair<std::string_view, T>> choices) const {
        const auto found = std::ranges::find(choices, word, &std::pair<std::string_view, T>::first);
        if (found == choices.end()) Fail("unknown word '" + word + "'");
        return found->second;
    }

    /// The entry of `table` called `name`; `what` says in the error what was looked for.
    template <class Table>
    const auto& Lookup(const Table& table, const std::string& name, const std::string& what) const {
        const auto found = table.find(name);
        if (found == table.end()) Fail("there is no " + what + " '" + name + "'");
        return found->second;
    }

    /// Fails when a word or an option was never asked for.
    void RequireAllUsed() const;
    [[noreturn]] void Fail(const std::string& message) const;

private:
    double ToNumber(const std::string& text) const;

    bake::SourceLocation where_;
    std::string keyword_;
    std::vector<std::string> words_;
    std::vector<double> numbers_;
    std::map<std::string, std::string> options_;
    mutable std::set<std::string> unused_;
};

/// The parts of `a,b,c`.
std::vector<std::string> SplitList(const std::string& text);

}  // namespace levelgen
