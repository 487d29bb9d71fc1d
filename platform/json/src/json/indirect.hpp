#pragma once
// A boxed value crosses the JSON boundary exactly as the value itself: the
// same text is written and read, with the same messages, whether a member or
// a choice's alternative holds a T or an Indirect<T>.

#include <string>

#include "base/indirect.hpp"
#include "json/codec.hpp"

namespace dravo::json {

template <class T>
struct Codec<Indirect<T>> {
  static void write(std::string& out, const Indirect<T>& v) { Codec<T>::write(out, *v); }
  static bool read(TextReader& r, Indirect<T>& out) { return Codec<T>::read(r, *out); }
  static bool read(TreeReader& t, const JsonValue& j, Indirect<T>& out) { return Codec<T>::read(t, j, *out); }
};

}  // namespace dravo::json
