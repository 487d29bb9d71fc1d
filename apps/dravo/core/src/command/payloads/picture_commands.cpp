// The codecs of the picture and media commands' payloads, compiled here once.
#include "command/payloads/picture_commands.hpp"

#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::core::InsertPicture);
DRAVO_JSON_COMPILE(dravo::core::ReplacePicture);
DRAVO_JSON_COMPILE(dravo::core::ResetPictureSize);
DRAVO_JSON_COMPILE(dravo::core::SetPictureProps);
DRAVO_JSON_COMPILE(dravo::core::CropPicture);
DRAVO_JSON_COMPILE(dravo::core::ResetPicture);
DRAVO_JSON_COMPILE(dravo::core::InsertMedia);
DRAVO_JSON_COMPILE(dravo::core::SetMediaProps);
DRAVO_JSON_COMPILE(dravo::core::SetMediaPoster);
