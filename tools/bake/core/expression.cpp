/*
 * Replaces each `{...}` in a text by the value of the expression inside. `Interpolate` cuts out
 * the expression and hands it to an `Evaluator`, whose methods descend from the loosest operator
 * in `Conditional` to single values in `Operand`, each taking what it recognises from the front of
 * `rest_`. Values are computed while parsing, so both branches of a condition are evaluated and an
 * error in the unused one still throws. Variables are stored as text and become numbers when they
 * spell one.
 */
#include "bake/core/expression.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include "bake/core/hash.hpp"
#include "base/parse.hpp"

namespace bake {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

/// A number, a text, or both when the text spells a number.
struct Value {
    // Implicit, so that the evaluator can return a double or a bool directly; true becomes 1 and
    // false 0.
    Value(double value) : number(value) {}
    // `number` is declared before `text`, so the parsing is done before the string is moved away.
    explicit Value(std::string value) : number(base::ParseDouble(value)), text(std::move(value)) {}

    double AsNumber() const { return number ? *number : ToNumber(text); }
    // Text that came in as text goes out as it was written: '1.50' stays 1.50, while a computed
    // 1.5 is formatted.
    std::string AsText() const { return number && text.empty() ? FormatNumber(*number) : text; }
    bool AsBool() const { return number ? *number != 0 : IsTrue(text); }
    // Two values that both spell numbers compare as numbers, so '1.0' equals 1. Otherwise their
    // texts must match exactly.
    bool Equals(const Value& other) const {
        return number && other.number ? *number == *other.number : AsText() == other.AsText();
    }

    std::optional<double> number;
    std::string text;
};

// The result takes the sign of `b`, unlike `std::fmod`: Modulo(-1, 3) is -1 - 3 * -1 = 2. This
// lets `pick` accept negative indices.
double Modulo(double a, double b) {
    return a - b * std::floor(a / b);
}

/// A number in [0, 1) that depends only on the arguments, so that scattered things stay put from bake to
/// bake.
double Scatter(std::span<const Value> arguments) {
    Hash hash;
    // Hashed as text, so computed numbers that agree to four decimals scatter alike.
    for (const Value& argument : arguments) hash.Add(argument.AsText());
    std::uint64_t bits = hash.Get();
    // Mixes the bits further, since only the upper ones are used below and similar arguments
    // should land far apart.
    bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
    // Keeps the top 53 bits, as many as a double holds exactly, so the largest result is 1 - 2^-53
    // and never rounds up to 1.
    return std::ldexp(static_cast<double>(bits >> 11), -53);
}

Value Call(std::string_view name, const std::vector<Value>& arguments) {
    // Comes before the conversion of the first argument, because `rand` also takes texts that are
    // not numbers.
    if (name == "rand") return Scatter(arguments);
    // There is always a first argument, as `Arguments` parses at least one.
    const double a = arguments.front().AsNumber();
    if (name == "pick" && arguments.size() > 1) {
        const double choices = static_cast<double>(arguments.size() - 1);
        // The index wraps around: pick(4, 'a', 'b', 'c') has 3 choices, 4 modulo 3 is 1, and
        // element 1 + 1 is 'b'.
        return arguments.at(1 + static_cast<std::size_t>(Modulo(std::floor(a), choices)));
    }
    if (arguments.size() == 1) {
        if (name == "sin") return std::sin(a * kRadiansPerDegree);
        if (name == "cos") return std::cos(a * kRadiansPerDegree);
        if (name == "sqrt") return std::sqrt(a);
        if (name == "abs") return std::abs(a);
        if (name == "floor") return std::floor(a);
        if (name == "round") return std::round(a);
    } else if (arguments.size() == 2) {
        const double b = arguments[1].AsNumber();
        if (name == "min") return std::min(a, b);
        if (name == "max") return std::max(a, b);
        if (name == "pow") return std::pow(a, b);
    }
    // Also reached when the name is known but the number of arguments does not fit.
    throw std::invalid_argument(
        fmt::format("there is no function '{}' of {} arguments", name, arguments.size()));
}

/// Evaluates one expression by recursive descent, with the precedence of C.
class Evaluator {
public:
    Evaluator(std::string_view text, const Scope& scope) : whole_(text), rest_(text), scope_(scope) {}

    Value Evaluate() {
        Value value = Conditional();
        SkipSpaces();
        // Without this check, `1 2` would quietly give 1.
        if (!rest_.empty()) Fail(fmt::format("unexpected '{}'", rest_));
        return value;
    }

private:
    Value Conditional() {
        Value condition = Either();
        if (!Take("?")) return condition;
        const Value whenTrue = Conditional();
        Expect(":");
        // Recursing here groups to the right, so `a ? b : c ? d : e` reads as `a ? b : (c ? d :
        // e)`.
        const Value whenFalse = Conditional();
        return condition.AsBool() ? whenTrue : whenFalse;
    }

    // The right operand is called first on purpose: with `value.AsBool()` in front, C++ would skip
    // the call when the left side is true and leave the operand's text unread.
    Value Either() {
        Value value = Both();
        while (Take("||")) value = Both().AsBool() || value.AsBool();
        return value;
    }

    // As in `Either`, the right operand must be parsed even when the left one already decides the
    // result.
    Value Both() {
        Value value = Comparison();
        while (Take("&&")) value = Comparison().AsBool() && value.AsBool();
        return value;
    }

    Value Comparison() {
        Value left = Sum();
        if (Take("==")) return left.Equals(Sum());
        if (Take("!=")) return !left.Equals(Sum());
        // The two-character operators are tried before `<` and `>`, which would otherwise match
        // their first character and leave the `=` behind. Comparisons do not chain: in `1 < 2 < 3`
        // the second `<` is reported as unexpected.
        if (Take("<=")) return left.AsNumber() <= Sum().AsNumber();
        if (Take(">=")) return left.AsNumber() >= Sum().AsNumber();
        if (Take("<")) return left.AsNumber() < Sum().AsNumber();
        if (Take(">")) return left.AsNumber() > Sum().AsNumber();
        return left;
    }

    Value Sum() {
        // The loop groups to the left: 10 - 4 - 3 is (10 - 4) - 3 = 3.
        for (Value value = Product();;) {
            if (Take("+")) {
                value = value.AsNumber() + Product().AsNumber();
            } else if (Take("-")) {
                value = value.AsNumber() - Product().AsNumber();
            } else {
                return value;
            }
        }
    }

    Value Product() {
        for (Value value = Operand();;) {
            if (Take("*")) {
                value = value.AsNumber() * Operand().AsNumber();
            } else if (Take("/")) {
                // Dividing by zero does not throw here. An infinite or undefined result is refused
                // by `FormatNumber` if it has to become text.
                value = value.AsNumber() / Operand().AsNumber();
            } else if (Take("%")) {
                value = Modulo(value.AsNumber(), Operand().AsNumber());
            } else {
                return value;
            }
        }
    }

    Value Operand() {
        if (Take("-")) return -Operand().AsNumber();
        if (Take("!")) return !Operand().AsBool();
        if (Take("(")) {
            Value value = Conditional();
            Expect(")");
            return value;
        }
        // Spaces inside the quotes are kept, as `Take` skips them only in front of a token. There
        // is no escape, so a text cannot contain a quote.
        if (Take("'")) {
            Value text(TakeWhile([](unsigned char c) { return c != '\''; }));
            Expect("'");
            return text;
        }
        // The failed `Take` calls above have already skipped the spaces. Dots belong to a word, so
        // both `1.5` and a name such as `a.b` are read whole.
        const std::string word =
            TakeWhile([](unsigned char c) { return std::isalnum(c) || c == '_' || c == '.'; });
        if (word.empty()) Fail("a value is missing");
        // Whatever does not begin with a letter must be a number, so a variable named `_x` cannot
        // be reached.
        if (!std::isalpha(static_cast<unsigned char>(word[0]))) return ToNumber(word);
        if (Take("(")) return Call(word, Arguments());
        const std::string* variable = scope_.Find(word);
        if (!variable) Fail(fmt::format("there is no variable '{}'", word));
        return Value(*variable);
    }

    std::vector<Value> Arguments() {
        std::vector<Value> arguments;
        do {
            arguments.push_back(Conditional());
        } while (Take(","));
        Expect(")");
        return arguments;
    }

    void SkipSpaces() {
        while (rest_.starts_with(' ')) rest_.remove_prefix(1);
    }

    // Skips leading spaces even when the token does not follow. Only the space character counts,
    // not tabs or line breaks.
    bool Take(std::string_view token) {
        SkipSpaces();
        if (!rest_.starts_with(token)) return false;
        rest_.remove_prefix(token.size());
        return true;
    }

    std::string TakeWhile(bool (*belongs)(unsigned char)) {
        std::string taken(rest_.begin(), std::ranges::find_if_not(rest_, belongs));
        rest_.remove_prefix(taken.size());
        return taken;
    }

    void Expect(std::string_view token) {
        if (!Take(token)) Fail(fmt::format("'{}' is missing", token));
    }

    [[noreturn]] void Fail(const std::string& message) const {
        throw std::invalid_argument(fmt::format("{} in {{{}}}", message, whole_));
    }

    std::string_view whole_;
    std::string_view rest_;
    const Scope& scope_;
};

}  // namespace

const std::string* Scope::Find(const std::string& name) const {
    // The innermost scope wins, so an inner variable hides an outer one of the same name.
    for (const Scope* scope = this; scope; scope = scope->outer) {
        if (const auto found = scope->variables.find(name); found != scope->variables.end())
            return &found->second;
    }
    return nullptr;
}

std::string Interpolate(std::string_view text, const Scope& scope) {
    std::string result;
    // `text` shrinks as it is consumed, and inserted values are not searched for braces again. The
    // first `}` ends the expression, even inside quotes.
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{')) {
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos)
            throw std::invalid_argument(fmt::format("'}}' is missing in '{}'", text));
        result += text.substr(0, open);
        result += Evaluator(text.substr(open + 1, close - open - 1), scope).Evaluate().AsText();
        text.remove_prefix(close + 1);
    }
    return result += text;
}

double ToNumber(std::string_view text) {
    if (const std::optional<double> number = base::ParseDouble(text)) return *number;
    throw std::invalid_argument(fmt::format("'{}' is not a number", text));
}

std::string FormatNumber(double number) {
    if (!std::isfinite(number)) throw std::invalid_argument("the result is not a finite number");
    // For example, 0.123456 becomes 1234.56, rounds to 1235 and gives 0.1235.
    return fmt::format("{}", std::round(number * 1e4) / 1e4 + 0.0);  // adding zero turns -0 into 0
}

bool IsTrue(std::string_view text) {
    return !text.empty() && text != "0" && text != "false";
}

}  // namespace bake
