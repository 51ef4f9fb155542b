/*
 * Points XCOMPOSEFILE at an empty file for the object's lifetime.
 */
#include "no_compose_table.h"

#include <cstdlib>

namespace engine::sdl {
namespace {

constexpr const char* kVariable = "XCOMPOSEFILE";
constexpr const char* kEmptyFile = "/dev/null";

}  // namespace

NoComposeTable::NoComposeTable() {
    // Copied before setenv can invalidate the pointer; without a value, the destructor unsets the
    // variable.
    if (const char* value = std::getenv(kVariable)) before_ = value;
    setenv(kVariable, kEmptyFile, 1);
}

NoComposeTable::~NoComposeTable() {
    if (before_)
        setenv(kVariable, before_->c_str(), 1);
    else
        unsetenv(kVariable);
}

}  // namespace engine::sdl
