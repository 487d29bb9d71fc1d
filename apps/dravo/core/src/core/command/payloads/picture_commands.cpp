// The codecs of the picture and media commands' payloads, compiled here once.
#include "core/command/payloads/picture_commands.hpp"

#include "core/command/payload_compile.hpp"
#include "json/compile.hpp"

// Each type here has its DRAVO_JSON_EXTERN line in the header. A new payload needs that line, one
// in this list and one in the payload list below.
DRAVO_JSON_COMPILE(dravo::core::InsertPicture);
DRAVO_JSON_COMPILE(dravo::core::ReplacePicture);
DRAVO_JSON_COMPILE(dravo::core::ResetPictureSize);
DRAVO_JSON_COMPILE(dravo::core::SetPictureProps);
DRAVO_JSON_COMPILE(dravo::core::CropPicture);
DRAVO_JSON_COMPILE(dravo::core::ResetPicture);
DRAVO_JSON_COMPILE(dravo::core::InsertMedia);
DRAVO_JSON_COMPILE(dravo::core::SetMediaProps);
DRAVO_JSON_COMPILE(dravo::core::SetMediaPoster);

// Read and written inside their commands.
DRAVO_CORE_PAYLOAD(dravo::core::InsertPicture);
// The list repeats the nine types compiled above in the same order, so a type missing from one of
// them is easy to spot.
DRAVO_CORE_PAYLOAD(dravo::core::ReplacePicture);
DRAVO_CORE_PAYLOAD(dravo::core::ResetPictureSize);
DRAVO_CORE_PAYLOAD(dravo::core::SetPictureProps);
DRAVO_CORE_PAYLOAD(dravo::core::CropPicture);
DRAVO_CORE_PAYLOAD(dravo::core::ResetPicture);
DRAVO_CORE_PAYLOAD(dravo::core::InsertMedia);
DRAVO_CORE_PAYLOAD(dravo::core::SetMediaProps);
DRAVO_CORE_PAYLOAD(dravo::core::SetMediaPoster);
