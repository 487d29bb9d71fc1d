#pragma once
// The asset table linked into the program from the built page (written by
// dravo-asset-pack; library dravo_ui_assets).

#include <span>

#include "appcommon/assets/asset_table.hpp"

namespace dravo::assets {

std::span<const AssetEntry> embedded_asset_table();

}  // namespace dravo::assets
