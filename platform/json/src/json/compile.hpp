#pragma once
// Where a type declared with compiled_apart(...) gets its codec: the one unit
// that includes this header and says, at file scope,
//
//   DRAVO_JSON_COMPILE(dravo::Shape);
//
// holds the type's writing, text reading and tree reading. Every other unit
// sees only the declarations of declare.hpp and calls these.

#include "json/declare.hpp"

namespace dravo::json {

template <class T>
void Codec<T, std::enable_if_t<Apart<T>>>::write(std::string& out, const T& v) {
  DeclCodecOf<T>::write(out, v);
}
template <class T>
bool Codec<T, std::enable_if_t<Apart<T>>>::read(TextReader& r, T& out) {
  return DeclCodecOf<T>::read(r, out);
}
template <class T>
bool Codec<T, std::enable_if_t<Apart<T>>>::read(TreeReader& t, const JsonValue& j, T& out) {
  return DeclCodecOf<T>::read(t, j, out);
}

}  // namespace dravo::json

#define DRAVO_JSON_COMPILE(...)                                                               \
  static_assert(::dravo::json::Apart<__VA_ARGS__>, "its header says DRAVO_JSON_EXTERN");      \
  static_assert(::dravo::json::ApartDeclaration<decltype(json_declaration(                     \
                    ::dravo::json::For<__VA_ARGS__>{}))>,                                     \
                "declared with compiled_apart");                                              \
  template struct ::dravo::json::Codec<__VA_ARGS__>
