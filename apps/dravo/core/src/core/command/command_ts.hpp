#pragma once
// Describing the edit commands as TypeScript, in four units (command_ts_*.cpp)
// by ranges of the command kinds: each alternative is the kind's tag beside
// its payload's members.

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/command/dravo_command.hpp"
#include "json/describe.hpp"
#include "model/ts_forms/ts_forms.hpp"

namespace dravo::json {

// A slide import's media: the media table's form.
template <>
struct TsDescribe<core::PayloadMedia> {
  static std::string type(TsTypes& ts);
};

// The bytes of a restored media entry: base64 text.
template <>
struct TsDescribe<core::RestoreMediaBytes> {
  static std::string type(TsTypes& ts);
};

}  // namespace dravo::json

namespace dravo::core {

// Appends one "{ type: \"tag\"; } & Payload" per kind in [First, Last).
template <std::size_t First, std::size_t Last>
void describe_command_kinds(json::TsTypes& ts, std::vector<std::string>& out) {
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    auto one = [&]<std::size_t K>(std::integral_constant<std::size_t, K>) {
      using P = std::variant_alternative_t<K, CommandPayload>;
      std::string head = "{ type: " + json::ts_detail::quoted(kCommandKinds[K].tag) + "; }";
      if constexpr (std::tuple_size_v<std::remove_cvref_t<decltype(json::declaration_of<P>.fields)>> == 0)
        out.push_back(head);
      else
        out.push_back(head + " & " + json::ts_type<P>(ts));
    };
    (one(std::integral_constant<std::size_t, First + I>{}), ...);
  }(std::make_index_sequence<Last - First>{});
}

void describe_command_kinds_1(json::TsTypes& ts, std::vector<std::string>& out);
void describe_command_kinds_2(json::TsTypes& ts, std::vector<std::string>& out);
void describe_command_kinds_3(json::TsTypes& ts, std::vector<std::string>& out);
void describe_command_kinds_4(json::TsTypes& ts, std::vector<std::string>& out);

}  // namespace dravo::core
