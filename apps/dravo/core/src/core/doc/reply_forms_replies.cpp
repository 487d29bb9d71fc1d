// The unit in which the replies are read and written (their TypeScript form
// is described in reply_forms_ts.cpp).
#include "core/doc/reply_forms.hpp"

#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::core::reply::Reply);
DRAVO_JSON_COMPILE(dravo::core::reply::OkReply);
