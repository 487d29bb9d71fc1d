#include "model/design/default_text_style.hpp"

#include <cstdint>
#include <string>
#include <utility>

namespace dravo {

namespace {

constexpr int kLevels = 9;

// Choices are emplaced in place: g++ 12 warns (wrongly) that a moved-from
// variant temporary may be uninitialised.
LevelStyle level(ThemeFontSlot font, std::uint32_t size) {
  LevelStyle s;
  s.run.font.emplace(std::in_place_index<1>, font);
  s.run.size = size;
  s.run.color.emplace(std::in_place_index<2>, ColorTheme{ThemeColorSlot::dark1, 0});
  s.paragraph.alignment = Alignment::left;
  return s;
}

}  // namespace

TextStyles default_text_style() {
  TextStyles t;
  t.title.reserve(kLevels);
  t.body.reserve(kLevels);
  t.other.reserve(kLevels);
  for (int i = 0; i < kLevels; ++i) {
    LevelStyle title = level(ThemeFontSlot::majorLatin, 4400);
    title.paragraph.bullet.emplace(std::in_place_index<0>);
    title.paragraph.spacing_before.emplace(std::in_place_index<0>, SpacingPercent{0});
    title.paragraph.line_spacing.emplace(std::in_place_index<0>, SpacingPercent{90000});
    t.title.push_back(std::move(title));

    static constexpr std::uint32_t kBodySizes[] = {2800, 2400, 2000};
    LevelStyle body = level(ThemeFontSlot::minorLatin, i < 3 ? kBodySizes[i] : 1800);
    body.margin_left = 228600 + 457200 * std::int64_t{i};
    body.indent = -228600;
    body.paragraph.bullet.emplace(std::in_place_index<1>, "\u2022");
    body.paragraph.spacing_before.emplace(std::in_place_index<1>, SpacingPoints{i == 0 ? 1000u : 500u});
    body.paragraph.line_spacing.emplace(std::in_place_index<0>, SpacingPercent{90000});
    t.body.push_back(std::move(body));

    LevelStyle other = level(ThemeFontSlot::minorLatin, 1800);
    other.margin_left = 457200 * std::int64_t{i};
    t.other.push_back(std::move(other));
  }
  return t;
}

}  // namespace dravo
