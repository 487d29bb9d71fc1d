// The unit in which the envelope, the patch and the reader's warnings are
// read and written (the replies that hold them: reply_forms_replies.cpp).
#include "core/doc/reply_forms.hpp"

#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::core::reply::ReaderWarning);
DRAVO_JSON_COMPILE(dravo::core::reply::PatchForm);
DRAVO_JSON_COMPILE(dravo::core::reply::EnvelopeForm);
