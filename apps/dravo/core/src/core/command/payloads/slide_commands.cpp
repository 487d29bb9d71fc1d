#include "core/command/payloads/slide_commands.hpp"

#include "core/command/payload_compile.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::core::AddSlide);
DRAVO_JSON_COMPILE(dravo::core::DuplicateSlide);
DRAVO_JSON_COMPILE(dravo::core::MoveSlide);
DRAVO_JSON_COMPILE(dravo::core::DeleteSlides);
DRAVO_JSON_COMPILE(dravo::core::SetSlideBackground);
DRAVO_JSON_COMPILE(dravo::core::ResetSlide);
DRAVO_JSON_COMPILE(dravo::core::SetSlideSize);
DRAVO_JSON_COMPILE(dravo::core::SetSlideLayout);
DRAVO_JSON_COMPILE(dravo::core::SetSlidesHidden);
DRAVO_JSON_COMPILE(dravo::core::SetNotes);

// Read and written inside their commands.
DRAVO_CORE_PAYLOAD(dravo::core::AddSlide);
DRAVO_CORE_PAYLOAD(dravo::core::DeleteSlides);
DRAVO_CORE_PAYLOAD(dravo::core::DuplicateSlide);
DRAVO_CORE_PAYLOAD(dravo::core::MoveSlide);
DRAVO_CORE_PAYLOAD(dravo::core::SetSlideBackground);
DRAVO_CORE_PAYLOAD(dravo::core::SetSlideSize);
DRAVO_CORE_PAYLOAD(dravo::core::SetSlideLayout);
DRAVO_CORE_PAYLOAD(dravo::core::SetSlidesHidden);
DRAVO_CORE_PAYLOAD(dravo::core::SetNotes);
DRAVO_CORE_PAYLOAD(dravo::core::ResetSlide);
