#include "core/doc/dispatch.hpp"

#include <algorithm>
#include <array>

#include "core/doc/handlers/animation_handlers.hpp"
#include "core/doc/handlers/background_handlers.hpp"
#include "core/doc/handlers/design_handlers.hpp"
#include "core/doc/handlers/document_handlers.hpp"
#include "core/doc/handlers/media_handlers.hpp"
#include "core/doc/handlers/picture_handlers.hpp"
#include "core/doc/handlers/placeholder_handlers.hpp"
#include "core/doc/rich/import_handlers.hpp"
#include "core/doc/handlers/slide_setup_handlers.hpp"
#include "core/doc/handlers/geometry_handlers.hpp"
#include "core/doc/handlers/shape_handlers.hpp"
#include "core/doc/handlers/slide_handlers.hpp"
#include "core/doc/handlers/table_handlers.hpp"
#include "core/doc/handlers/text_handlers.hpp"
#include "model/presentation/presentation.hpp"

namespace dravo::core {
namespace {

EditResult handle_compound(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  return run_compound(p, std::get<Compound>(command), r, &apply_edit_command);
}

constexpr std::array<EditHandler, kCommandKindCount> make_table() {
  std::array<EditHandler, kCommandKindCount> t{};
  auto set = [&](CommandKind k, EditHandler h) { t[static_cast<std::size_t>(k)] = h; };
  set(CommandKind::AddSlide, &handle_add_slide);
  set(CommandKind::DeleteSlides, &handle_delete_slides);
  set(CommandKind::DuplicateSlide, &handle_duplicate_slide);
  set(CommandKind::MoveSlide, &handle_move_slide);
  set(CommandKind::SetSlideBackground, &handle_set_slide_background);
  set(CommandKind::AddSection, &handle_add_section);
  set(CommandKind::RenameSection, &handle_rename_section);
  set(CommandKind::RemoveSection, &handle_remove_section);
  set(CommandKind::MoveSection, &handle_move_section);
  set(CommandKind::SetViewProps, &handle_set_view_props);
  set(CommandKind::SetShowSettings, &handle_set_show_settings);
  set(CommandKind::SetCustomShows, &handle_set_custom_shows);
  set(CommandKind::Compound, &handle_compound);
  set(CommandKind::RestoreSlides, &handle_restore_slides);
  set(CommandKind::RestoreSlideContent, &handle_restore_slide_content);
  set(CommandKind::RestoreSlideSize, &handle_restore_slide_size);
  set(CommandKind::RestoreDesign, &handle_restore_design);
  set(CommandKind::RestoreSections, &handle_restore_sections);
  set(CommandKind::RemoveMedia, &handle_remove_media);
  set(CommandKind::RestoreMedia, &handle_restore_media);
  // Design, placeholder, background and header/footer commands.
  set(CommandKind::ApplyTheme, &handle_apply_theme);
  set(CommandKind::SetThemeColors, &handle_set_theme_colors);
  set(CommandKind::SetThemeFonts, &handle_set_theme_fonts);
  set(CommandKind::SetThemeEffects, &handle_set_theme_effects);
  set(CommandKind::SetDesignGuides, &handle_set_design_guides);
  set(CommandKind::AddLayout, &handle_add_layout);
  set(CommandKind::DuplicateLayout, &handle_duplicate_layout);
  set(CommandKind::DeleteLayout, &handle_delete_layout);
  set(CommandKind::RenameLayout, &handle_rename_layout);
  set(CommandKind::AddPlaceholder, &handle_add_placeholder);
  set(CommandKind::RemovePlaceholder, &handle_remove_placeholder);
  set(CommandKind::SetPlaceholderPrompt, &handle_set_placeholder_prompt);
  set(CommandKind::SetMasterPlaceholderProps, &handle_set_master_placeholder_props);
  set(CommandKind::SetMasterTextStyle, &handle_set_master_text_style);
  set(CommandKind::SetBackground, &handle_set_background);
  set(CommandKind::SetBackgroundPicture, &handle_set_background_picture);
  set(CommandKind::SetHeaderFooter, &handle_set_header_footer);
  set(CommandKind::InsertSlides, &handle_insert_slides);
  set(CommandKind::ImportDesign, &handle_import_design);
  // Pictures, media, links and charts.
  set(CommandKind::InsertPicture, &handle_insert_picture);
  set(CommandKind::ReplacePicture, &handle_replace_picture);
  set(CommandKind::ResetPictureSize, &handle_reset_picture_size);
  set(CommandKind::SetPictureProps, &handle_set_picture_props);
  set(CommandKind::CropPicture, &handle_crop_picture);
  set(CommandKind::ResetPicture, &handle_reset_picture);
  set(CommandKind::InsertMedia, &handle_insert_media);
  set(CommandKind::SetMediaProps, &handle_set_media_props);
  set(CommandKind::SetMediaPoster, &handle_set_media_poster);
  set(CommandKind::SetHyperlink, &handle_set_hyperlink);
  set(CommandKind::SetClickAction, &handle_set_click_action);
  set(CommandKind::InsertChart, &handle_insert_chart);
  set(CommandKind::SetChartData, &handle_set_chart_data);
  set(CommandKind::UpdateChart, &handle_update_chart);
  // Slide setup.
  set(CommandKind::SetSlideSize, &handle_set_slide_size);
  set(CommandKind::SetSlideLayout, &handle_set_slide_layout);
  set(CommandKind::SetSlidesHidden, &handle_set_slides_hidden);
  set(CommandKind::SetNotes, &handle_set_notes);
  set(CommandKind::SetAltText, &handle_set_alt_text);
  set(CommandKind::ResetSlide, &handle_reset_slide);
  // Transitions and animations.
  set(CommandKind::SetTransition, &handle_set_transition);
  set(CommandKind::ApplyTransitionToAll, &handle_apply_transition_to_all);
  set(CommandKind::SetTransitionSound, &handle_set_transition_sound);
  set(CommandKind::AddAnimation, &handle_add_animation);
  set(CommandKind::UpdateAnimation, &handle_update_animation);
  set(CommandKind::RemoveAnimation, &handle_remove_animation);
  set(CommandKind::ReorderAnimation, &handle_reorder_animation);
  set(CommandKind::SetAnimationOrder, &handle_set_animation_order);
  // Shapes, text, tables, geometry and connectors.
  set(CommandKind::AddShape, &handle_add_shape);
  set(CommandKind::DeleteShapes, &handle_delete_shapes);
  set(CommandKind::SetTransform, &handle_set_transform);
  set(CommandKind::SetShapeStyle, &handle_set_shape_style);
  set(CommandKind::SetName, &handle_set_name);
  set(CommandKind::SetShapesHidden, &handle_set_shapes_hidden);
  set(CommandKind::SetLockAspect, &handle_set_lock_aspect);
  set(CommandKind::ZOrder, &handle_z_order);
  set(CommandKind::Align, &handle_align);
  set(CommandKind::Distribute, &handle_distribute);
  set(CommandKind::Group, &handle_group);
  set(CommandKind::Ungroup, &handle_ungroup);
  set(CommandKind::SetTextBody, &handle_set_text_body);
  set(CommandKind::SetRunProps, &handle_set_run_props);
  set(CommandKind::SetParagraphProps, &handle_set_paragraph_props);
  set(CommandKind::SetBodyProps, &handle_set_body_props);
  set(CommandKind::InsertTable, &handle_insert_table);
  set(CommandKind::SetTableCellText, &handle_set_table_cell_text);
  set(CommandKind::InsertTableRow, &handle_insert_table_row);
  set(CommandKind::InsertTableCol, &handle_insert_table_col);
  set(CommandKind::DeleteTableRow, &handle_delete_table_row);
  set(CommandKind::DeleteTableCol, &handle_delete_table_col);
  set(CommandKind::MergeTableCells, &handle_merge_table_cells);
  set(CommandKind::SplitTableCell, &handle_split_table_cell);
  set(CommandKind::SplitTableCellGrid, &handle_split_table_cell_grid);
  set(CommandKind::SetTableCellProps, &handle_set_table_cell_props);
  set(CommandKind::SetTableStyle, &handle_set_table_style);
  set(CommandKind::SetTableGrid, &handle_set_table_grid);
  set(CommandKind::SetGeometry, &handle_set_geometry);
  set(CommandKind::SetConnector, &handle_set_connector);
  return t;
}

constexpr std::array<EditHandler, kCommandKindCount> kHandlers = make_table();
static_assert(std::ranges::none_of(kHandlers, [](EditHandler h) { return h == nullptr; }),
              "every command kind has its handler");

bool is_core_only(CommandKind k) {
  switch (k) {
    case CommandKind::RestoreSlides:
    case CommandKind::RestoreSlideContent:
    case CommandKind::RestoreSlideSize:
    case CommandKind::RestoreDesign:
    case CommandKind::RemoveMedia:
    case CommandKind::RestoreMedia:
      return true;
    default:
      return false;
  }
}

// None, or why the document may not stay as it is.
std::optional<std::string> document_fault(const Presentation& p) {
  if (auto fault = check_loaded_presentation(p)) return fault;
  for (std::uint32_t id : document_media_ids(p))
    if (!p.media.get(id)) return "media " + decimal(id) + " is not stored";
  return std::nullopt;
}

}  // namespace

EditHandler edit_handler(CommandKind kind) { return kHandlers[static_cast<std::size_t>(kind)]; }

std::expected<DravoCommand, CoreError> apply_edit_command(Presentation& p, const DravoCommand& command,
                                                          ChangeRecorder& recorder) {
  return kHandlers[command.index()](p, command, recorder);
}

EditResult apply_sent_command(Presentation& p, const DravoCommand& command, ChangeRecorder& recorder) {
  // The sub-commands through the gate; a failure rolls back with the core's
  // own dispatcher, since the inverses are the core's.
  if (const auto* c = std::get_if<Compound>(&command))
    return run_compound(p, *c, recorder, &apply_sent_command, &apply_edit_command);
  if (!is_core_only(command.kind())) return apply_edit_command(p, command, recorder);
  if (const auto* c = std::get_if<RemoveMedia>(&command)) {
    const auto in_use = document_media_ids(p);
    if (std::binary_search(in_use.begin(), in_use.end(), c->id))
      return std::unexpected(invalid_command("media " + decimal(c->id) + " is in use"));
  }
  auto inverse = apply_edit_command(p, command, recorder);
  if (!inverse) return inverse;
  if (auto fault = document_fault(p)) {
    ChangeRecorder scratch;
    if (!apply_edit_command(p, *inverse, scratch) || scratch.rollback_failed) recorder.rollback_failed = true;
    return std::unexpected(invalid_command(std::move(*fault)));
  }
  return inverse;
}

EditDispatch sent_command_dispatch(EditDispatch dispatch) {
  return dispatch == &apply_edit_command ? &apply_sent_command : dispatch;
}

}  // namespace dravo::core
