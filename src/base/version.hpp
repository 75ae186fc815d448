#pragma once

namespace base {

/// The game's version, such as `1.0.0`.
const char* GetVersionText();

}  // namespace base
