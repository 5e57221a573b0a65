#pragma once

#include "platform/base/json_fields.h"

// Writes and reads the listed fields of a record under keys equal to their names, in the listed
// (declaration) order. Used only inside the profile's .cpp files.
#define PELLORAN_WRITE_FIELD(field) ::Pelloran::Platform::Json::Write(j, #field, value.field);
#define PELLORAN_READ_FIELD(field) ::Pelloran::Platform::Json::Read(j, #field, value.field);

#define PELLORAN_RECORD_JSON(Type, FIELDS)                                                                             \
    ::Pelloran::Platform::Json::json ToJson(const Type& value) {                                                        \
        ::Pelloran::Platform::Json::json j = ::Pelloran::Platform::Json::json::object();                              \
        FIELDS(PELLORAN_WRITE_FIELD)                                                                                   \
        return j;                                                                                                      \
    }                                                                                                                  \
    void FromJson(const ::Pelloran::Platform::Json::json& j, Type& value) { FIELDS(PELLORAN_READ_FIELD) }
