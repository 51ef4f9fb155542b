#pragma once

namespace quartet::app {

// "Quartet 0.1", followed by the git description when built from a checkout.
const char* versionText();

}  // namespace quartet::app
