/*
 * Parses a schema once and checks values against it, turning the validator's errors into one line
 * of text.
 */
#include "game/physics/replay/json_schema.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <valijson/adapters/nlohmann_json_adapter.hpp>
#include <valijson/schema.hpp>
#include <valijson/schema_parser.hpp>
#include <valijson/validator.hpp>

namespace game {
namespace {

using Adapter = valijson::adapters::NlohmannJsonAdapter;

constexpr int kMostErrorsTold = 5;

}  // namespace

JsonSchema::JsonSchema(std::string_view text) : schema_(std::make_unique<valijson::Schema>()) {
    // Malformed schema text throws here, so a constructed object has a parsed schema.
    const auto document = nlohmann::json::parse(text);
    valijson::SchemaParser().populateSchema(Adapter(document), *schema_);
}

// Defined here because the header only declares valijson::Schema, and unique_ptr needs the full
// type to delete it.
JsonSchema::~JsonSchema() = default;

std::string JsonSchema::Check(const base::Json& value) const {
    // The validator has no adapter for objects that keep their order.
    const nlohmann::json document = value;
    valijson::ValidationResults results;
    if (valijson::Validator().validate(*schema_, Adapter(document), &results)) return {};

    std::string errors;
    valijson::ValidationResults::Error error;
    // Further errors are left out, which keeps the message short for badly broken input.
    for (int told = 0; told < kMostErrorsTold && results.popError(error); ++told) {
        errors +=
            fmt::format("{}{}: {}", told == 0 ? "" : " ", fmt::join(error.context, ""), error.description);
    }
    // An empty answer means success, so a failure without details still needs some text.
    return errors.empty() ? "It does not conform to its schema." : errors;
}

}  // namespace game
