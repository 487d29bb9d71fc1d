// The replies described as TypeScript, in a unit of their own: describing
// them and compiling their codec are each as heavy as the other.
#include "core/doc/reply_forms.hpp"

#include "json/describe.hpp"

namespace dravo::core {

std::string describe_replies(json::TsTypes& ts) { return json::ts_type<reply::Reply>(ts); }

}  // namespace dravo::core
