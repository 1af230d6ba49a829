#pragma once

#include <ostream>

#include "toolkit/codec/encodable_value.h"

namespace toolkit {

// Readable values in test failure messages (found by GoogleTest through ADL).
void PrintTo(const EncodableValue& value, std::ostream* out);

}  // namespace toolkit
