#pragma once
// The names of describe.hpp, for a header that declares a type's own
// TypeScript form (TsDescribe<T>) without pulling in the describer.

namespace dravo::json {

class TsTypes;
template <class T, class = void>
struct TsDescribe;

}  // namespace dravo::json
