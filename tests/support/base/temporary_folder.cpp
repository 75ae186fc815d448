/*
 * Ties a folder on disk to the life of an object.
 */
#include "support/base/temporary_folder.hpp"

#include "base/files.hpp"

namespace support {

TemporaryFolder::TemporaryFolder() : path_(base::CreateTemporaryFolder("brellivantor-test")) {}

TemporaryFolder::~TemporaryFolder() {
    // Takes the error in place of an exception, which must not leave a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace support
