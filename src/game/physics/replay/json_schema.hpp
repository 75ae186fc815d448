#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/json.hpp"

namespace valijson {
class Schema;
}

namespace game {

/// A JSON schema, for checking what comes from the run service before it is read.
class JsonSchema {
public:
    explicit JsonSchema(std::string_view text);
    ~JsonSchema();

    /// What is wrong with the value; empty when it conforms.
    std::string Check(const base::Json& value) const;

private:
    std::unique_ptr<valijson::Schema> schema_;
};

}  // namespace game
