#pragma once

#include <vector>

#include "game/core/save/key_value_reader.hpp"
#include "game/core/save/key_value_writer.hpp"

namespace game {

/// A model that is saved with the game.
///
/// Keys must be unique across all models: the reader tries the shared values first, so a shared
/// key hides a user's key of the same name. Sections can only be read back from the shared values;
/// store a user's structured data with SetObject.
class IPersistable {
public:
    virtual ~IPersistable() = default;

    /// Values of the whole installation go to `sharedWriter`, the signed-in user's to `userWriter`.
    virtual void Write(IKeyValueWriter& sharedWriter, IKeyValueWriter& userWriter) = 0;
    /// Reads every value with a default, so that a reader without keys resets the model.
    virtual void Read(IKeyValueReader& reader) = 0;
};

using PersistList = std::vector<IPersistable*>;

}  // namespace game
