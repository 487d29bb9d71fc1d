#pragma once
// The text styles of a new slide master: nine levels each of title, body and
// other text. A master read from JSON without "textStyles" takes them.

#include "model/design/text_styles.hpp"

namespace dravo {

TextStyles default_text_style();

}  // namespace dravo
