// The codecs of the shape commands' payloads, compiled here once.
#include "core/command/payloads/shape_commands.hpp"

#include "core/command/payload_compile.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::core::AddShape);
DRAVO_JSON_COMPILE(dravo::core::DeleteShapes);
DRAVO_JSON_COMPILE(dravo::core::SetTransform);
DRAVO_JSON_COMPILE(dravo::core::SetShapeStyle);
DRAVO_JSON_COMPILE(dravo::core::SetShapesHidden);
DRAVO_JSON_COMPILE(dravo::core::SetLockAspect);

// Read and written inside their commands.
DRAVO_CORE_PAYLOAD(dravo::core::AddShape);
DRAVO_CORE_PAYLOAD(dravo::core::DeleteShapes);
DRAVO_CORE_PAYLOAD(dravo::core::SetTransform);
DRAVO_CORE_PAYLOAD(dravo::core::SetShapeStyle);
DRAVO_CORE_PAYLOAD(dravo::core::SetShapesHidden);
DRAVO_CORE_PAYLOAD(dravo::core::SetLockAspect);
