// The unit in which the replies are read and written, and described as
// TypeScript.
#include "core/doc/reply_forms.hpp"

#include "json/compile.hpp"
#include "json/describe.hpp"

DRAVO_JSON_COMPILE(dravo::core::reply::Reply);
DRAVO_JSON_COMPILE(dravo::core::reply::OkReply);

namespace dravo::core {

std::string describe_replies(json::TsTypes& ts) { return json::ts_type<reply::Reply>(ts); }

}  // namespace dravo::core
