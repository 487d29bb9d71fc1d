// The codecs of the shape commands' payloads, compiled here once.
#include "command/payloads/shape_commands.hpp"

#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::core::AddShape);
DRAVO_JSON_COMPILE(dravo::core::DeleteShapes);
DRAVO_JSON_COMPILE(dravo::core::SetTransform);
DRAVO_JSON_COMPILE(dravo::core::SetShapeStyle);
DRAVO_JSON_COMPILE(dravo::core::SetShapesHidden);
DRAVO_JSON_COMPILE(dravo::core::SetLockAspect);
