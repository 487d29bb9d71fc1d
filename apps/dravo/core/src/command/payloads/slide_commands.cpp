#include "command/payloads/slide_commands.hpp"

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
