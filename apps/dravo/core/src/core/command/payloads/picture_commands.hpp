/*
 * Each command has a plain value struct and a json_declaration that binds its members to JSON
 * keys. The order of the fields in a declaration counts twice: it is the order of the written keys
 * and the order of the values when a payload comes as an array. Moving or inserting a field
 * therefore changes what existing arrays mean. Optional fields take a missing key or null as none,
 * and omit_if_default keeps none out of the written text.
 */
#pragma once
// Payloads of the commands that insert, replace, reset, crop and restyle
// pictures, and insert and set up audio and video clips. Bytes travel as
// base64 text beside their media type, both taken as they stand: the core
// decodes and checks them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/indirect.hpp"
#include "core/command/payloads/picture_patch_json.hpp"
#include "json/declare.hpp"
#include "json/indirect.hpp"
#include "model/picture/picture_props.hpp"
#include "model/transform/transform.hpp"

namespace dravo::core {

struct InsertPicture {
  // Unsigned, so a negative id in the JSON is refused while reading.
  std::uint64_t slide = 0;
  std::string content_type;
  // Not decoded on the way through: even "!!" is read and written back unchanged.
  std::string bytes_base64;
  std::optional<Transform> transform;        // none: the core places it
  std::optional<std::uint64_t> placeholder;  // the placeholder it goes into
  // Required in JSON although the struct starts it at 0. The sign is not checked by the type.
  std::int64_t new_id = 0;                   // negative: a temporary id
  friend bool operator==(const InsertPicture&, const InsertPicture&) = default;
};

// Names an existing shape and brings only new content; it has no field for position or size.
struct ReplacePicture {
  std::uint64_t shape = 0;
  std::string content_type;
  std::string bytes_base64;
  friend bool operator==(const ReplacePicture&, const ReplacePicture&) = default;
};

struct ResetPictureSize {
  // Kept as given, with order and repeats, so [1,2] and [2,1] are unequal payloads.
  std::vector<std::uint64_t> shapes;
  friend bool operator==(const ResetPictureSize&, const ResetPictureSize&) = default;
};

struct SetPictureProps {
  std::vector<std::uint64_t> shapes;
  // An empty patch {} is a valid value and is written back as {}.
  Indirect<PicturePatch> patch;
  friend bool operator==(const SetPictureProps&, const SetPictureProps&) = default;
};

struct CropPicture {
  std::uint64_t shape = 0;
  // The crop key is required, but its sides are not: {"left":0.25} reads as left 0.25 and the
  // other three 0.
  Crop crop;
  std::optional<Transform> transform;  // none: the uncropped picture stays put
  friend bool operator==(const CropPicture&, const CropPicture&) = default;
};

struct ResetPicture {
  std::vector<std::uint64_t> shapes;
  bool size = false;  // the size as well
  friend bool operator==(const ResetPicture&, const ResetPicture&) = default;
};

// Like InsertPicture but without a placeholder, so in the array form new_id is the fifth value
// here and the sixth there.
struct InsertMedia {
  std::uint64_t slide = 0;
  std::string content_type;
  std::string bytes_base64;
  std::optional<Transform> transform;
  std::int64_t new_id = 0;
  friend bool operator==(const InsertMedia&, const InsertMedia&) = default;
};

struct SetMediaProps {
  std::vector<std::uint64_t> shapes;
  Indirect<MediaPatch> patch;
  friend bool operator==(const SetMediaProps&, const SetMediaProps&) = default;
};

// Both given: a new poster frame; both none: no poster frame.
struct SetMediaPoster {
  std::uint64_t shape = 0;
  // The two options are read separately, so the type can also hold one without the other.
  std::optional<std::string> content_type;
  std::optional<std::string> bytes_base64;
  friend bool operator==(const SetMediaPoster&, const SetMediaPoster&) = default;
};

template <class = void>
constexpr auto json_declaration(json::For<InsertPicture>) {
  using json::field;
  using P = InsertPicture;
  // The required newId comes after two optional fields, so an array has to fill their places:
  // [1,"image/png","AA==",null,7,-1] after the command's name gives no transform, placeholder 7
  // and new id -1. An array that stops after the bytes is refused.
  return json::compiled_apart(json::record<P>(
      "InsertPicture", field("slide", &P::slide), field("contentType", &P::content_type),
      field("bytesBase64", &P::bytes_base64), field("transform", &P::transform).optional().omit_if_default(),
      field("placeholder", &P::placeholder).optional().omit_if_default(), field("newId", &P::new_id)));
}
template <class = void>
constexpr auto json_declaration(json::For<ReplacePicture>) {
  using json::field;
  using P = ReplacePicture;
  // All three are required, so an array with only the shape and the media type fails.
  return json::compiled_apart(json::record<P>("ReplacePicture", field("shape", &P::shape),
                                              field("contentType", &P::content_type),
                                              field("bytesBase64", &P::bytes_base64)));
}
template <class = void>
constexpr auto json_declaration(json::For<ResetPictureSize>) {
  return json::compiled_apart(
      json::record<ResetPictureSize>("ResetPictureSize", json::field("shapes", &ResetPictureSize::shapes)));
}
template <class = void>
constexpr auto json_declaration(json::For<SetPictureProps>) {
  using json::field;
  using P = SetPictureProps;
  // The patch key must be there even though no key inside the patch is required.
  return json::compiled_apart(json::record<P>("SetPictureProps", field("shapes", &P::shapes), field("patch", &P::patch)));
}
template <class = void>
constexpr auto json_declaration(json::For<CropPicture>) {
  using json::field;
  using P = CropPicture;
  // The transform is last, so adding another field after it would not shift the places of the
  // present ones.
  return json::compiled_apart(json::record<P>("CropPicture", field("shape", &P::shape), field("crop", &P::crop),
                                              field("transform", &P::transform).optional().omit_if_default()));
}
template <class = void>
constexpr auto json_declaration(json::For<ResetPicture>) {
  using json::field;
  using P = ResetPicture;
  // There is no omit_if_default on size, so "size":false is written even when the key was missing
  // on reading.
  return json::compiled_apart(
      json::record<P>("ResetPicture", field("shapes", &P::shapes), field("size", &P::size).defaulted()));
}
template <class = void>
constexpr auto json_declaration(json::For<InsertMedia>) {
  using json::field;
  using P = InsertMedia;
  // The fourth place belongs to the transform. An array that gives -1 there, meant as the new id,
  // fails because an integer is no transform.
  return json::compiled_apart(json::record<P>(
      "InsertMedia", field("slide", &P::slide), field("contentType", &P::content_type),
      field("bytesBase64", &P::bytes_base64), field("transform", &P::transform).optional().omit_if_default(),
      field("newId", &P::new_id)));
}
template <class = void>
constexpr auto json_declaration(json::For<SetMediaProps>) {
  using json::field;
  using P = SetMediaProps;
  return json::compiled_apart(json::record<P>("SetMediaProps", field("shapes", &P::shapes), field("patch", &P::patch)));
}
template <class = void>
constexpr auto json_declaration(json::For<SetMediaPoster>) {
  using json::field;
  using P = SetMediaPoster;
  // Both options follow the required shape, so the array ["setMediaPoster",3] may stop there and
  // reads as no poster frame.
  return json::compiled_apart(json::record<P>("SetMediaPoster", field("shape", &P::shape),
                                              field("contentType", &P::content_type).optional().omit_if_default(),
                                              field("bytesBase64", &P::bytes_base64).optional().omit_if_default()));
}

}  // namespace dravo::core

// These pair with the DRAVO_JSON_COMPILE lines in picture_commands.cpp, where the codecs are built
// once.
DRAVO_JSON_EXTERN(dravo::core::InsertPicture);
DRAVO_JSON_EXTERN(dravo::core::ReplacePicture);
DRAVO_JSON_EXTERN(dravo::core::ResetPictureSize);
DRAVO_JSON_EXTERN(dravo::core::SetPictureProps);
DRAVO_JSON_EXTERN(dravo::core::CropPicture);
DRAVO_JSON_EXTERN(dravo::core::ResetPicture);
DRAVO_JSON_EXTERN(dravo::core::InsertMedia);
DRAVO_JSON_EXTERN(dravo::core::SetMediaProps);
DRAVO_JSON_EXTERN(dravo::core::SetMediaPoster);
