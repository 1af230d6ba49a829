#pragma once

#include <QString>
#include <stdexcept>

namespace morvane {

// One request path segment made from outside input (an id from the backend):
// percent-encoded, so it can neither add segments nor a query. An empty, "."
// or ".." id would change which resource the path names and is refused with
// std::invalid_argument.
QString apiPathSegment(const QString& id);

}  // namespace morvane
