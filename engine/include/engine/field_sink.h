#pragma once

#include <cstdint>
#include <string_view>

#include "engine/object_ref.h"

namespace engine {

// Where a behaviour shows its fields to a tool (an automation driver, a
// debugging overlay): one call per field, under the field's own name. The
// engine never reads these itself; the values are copied out at once.
class FieldSink {
public:
    virtual ~FieldSink() = default;
    virtual void boolean(std::string_view name, bool value) = 0;
    virtual void integer(std::string_view name, std::int64_t value) = 0;
    virtual void number(std::string_view name, double value) = 0;
    virtual void text(std::string_view name, std::string_view value) = 0;
    // A reference field: the object's name, or none when it is empty.
    virtual void object(std::string_view name, const ObjectRef& value) = 0;
};

}  // namespace engine
