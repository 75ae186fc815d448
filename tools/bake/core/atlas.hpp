#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bake/core/job_runner.hpp"
#include "bake/core/picture.hpp"

namespace bake {

/// The longest side of any texture that the baker makes, in texels.
inline constexpr int kLongestTextureSide = 4096;

/// The job that renders the pictures and packs them, trimmed and with their edges extruded, into the atlas
/// `name`. Pictures of different densities go on different pages. The pictures must outlive the job.
Job MakeAtlasJob(const std::string& name, const std::vector<const Picture*>& pictures,
                 const std::filesystem::path& outputDir);

}  // namespace bake
