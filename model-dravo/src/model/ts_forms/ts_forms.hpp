#pragma once
// The TypeScript forms of the model types whose JSON is written by hand
// (their Codec is not a declaration): included by every unit that
// describes model types (dravo-tool ts-types), and only by those, so that
// the model's own units do not depend on the describer.

#include <string>

#include "json/describe.hpp"
#include "coremodel/media/media_json.hpp"
#include "model/presentation/media_table.hpp"
#include "model/slide_background/slide_background.hpp"
#include "model/geometry_json/preset_json.hpp"
#include "model/values/media_bytes.hpp"

namespace dravo::json {

#define DRAVO_TS_FORM(T)                 \
  template <>                            \
  struct TsDescribe<T> {                 \
    static std::string type(TsTypes& ts); \
  }

DRAVO_TS_FORM(MediaEntry);
DRAVO_TS_FORM(Media);
DRAVO_TS_FORM(MediaStore);
DRAVO_TS_FORM(DocumentMedia);
DRAVO_TS_FORM(MediaBytes);
DRAVO_TS_FORM(SlideBackground);
DRAVO_TS_FORM(Preset);

#undef DRAVO_TS_FORM

}  // namespace dravo

namespace dravo {

// Registered types that no request or command reaches, described by their
// registered names (ts_forms.cpp).
void describe_unreached_model_types(json::TsTypes& ts);

}  // namespace dravo
