// The whole document of "load" as TypeScript: the PresentationData it is
// read and written as, with every model type below it.
#include "core/command/command_ts.hpp"
#include "json/describe.hpp"
#include "core/request/request.hpp"

namespace dravo::json {

std::string TsDescribe<core::LoadedPresentation>::type(TsTypes& ts) { return ts_type<PresentationData>(ts); }

}  // namespace dravo::json
