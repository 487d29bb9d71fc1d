#pragma once
// DravoCommand: one edit command, that is, its kind (the alternative's
// index, the position in command_kinds.hpp) and the payload of that kind.
//
// Each alternative is the payload record of one kind: a type with a
// json_declaration (a record of its keys in declaration order, as many as
// the table's `keys`), read and written by the common payload steps.
//
// JSON: {"type": tag, ...payload keys} or [tag, ...payload values]; read
// from a tree by read_dravo_command (command_json.hpp), which is also the
// codec's only unit.

#include <cstddef>
#include <string>
#include <variant>

#include "core/command/command_kinds.hpp"
#include "core/command/payload_codec.hpp"
#include "core/command/payloads/animation_commands.hpp"
#include "core/command/payloads/arrangement_commands.hpp"
#include "core/command/payloads/chart_commands.hpp"
#include "core/command/payloads/geometry_commands.hpp"
#include "core/command/payloads/insert_slides.hpp"
#include "core/command/payloads/master_commands.hpp"
#include "core/command/payloads/picture_commands.hpp"
#include "core/command/payloads/restore_commands.hpp"
#include "core/command/payloads/section_commands.hpp"
#include "core/command/payloads/settings_commands.hpp"
#include "core/command/payloads/shape_commands.hpp"
#include "core/command/payloads/slide_commands.hpp"
#include "core/command/payloads/table_commands.hpp"
#include "core/command/payloads/text_commands.hpp"
#include "core/command/payloads/theme_commands.hpp"
#include "json/codec.hpp"
#include "json/describe_fwd.hpp"
#include "json/value.hpp"

namespace dravo::core {

using CommandPayload = std::variant<
    AddSlide,  // addSlide
    DeleteSlides,  // deleteSlides
    DuplicateSlide,  // duplicateSlide
    MoveSlide,  // moveSlide
    SetSlideBackground,  // setSlideBackground
    AddShape,  // addShape
    DeleteShapes,  // deleteShapes
    SetTransform,  // setTransform
    SetShapeStyle,  // setShapeStyle
    SetTextBody,  // setTextBody
    SetRunProps,  // setRunProps
    SetParagraphProps,  // setParagraphProps
    SetName,  // setName
    ZOrder,  // zOrder
    Align,  // align
    Distribute,  // distribute
    Group,  // group
    Ungroup,  // ungroup
    InsertPicture,  // insertPicture
    SetSlideSize,  // setSlideSize
    SetSlideLayout,  // setSlideLayout
    SetSlidesHidden,  // setSlidesHidden
    SetNotes,  // setNotes
    SetAltText,  // setAltText
    ReplacePicture,  // replacePicture
    ResetPictureSize,  // resetPictureSize
    SetTransition,  // setTransition
    ApplyTransitionToAll,  // applyTransitionToAll
    SetTransitionSound,  // setTransitionSound
    AddAnimation,  // addAnimation
    UpdateAnimation,  // updateAnimation
    RemoveAnimation,  // removeAnimation
    ReorderAnimation,  // reorderAnimation
    SetAnimationOrder,  // setAnimationOrder
    SetGeometry,  // setGeometry
    SetConnector,  // setConnector
    InsertTable,  // insertTable
    SetTableCellText,  // setTableCellText
    InsertTableRow,  // insertTableRow
    InsertTableCol,  // insertTableCol
    DeleteTableRow,  // deleteTableRow
    DeleteTableCol,  // deleteTableCol
    MergeTableCells,  // mergeTableCells
    SplitTableCell,  // splitTableCell
    SplitTableCellGrid,  // splitTableCellGrid
    SetTableCellProps,  // setTableCellProps
    SetTableStyle,  // setTableStyle
    SetTableGrid,  // setTableGrid
    ApplyTheme,  // applyTheme
    SetThemeColors,  // setThemeColors
    SetThemeFonts,  // setThemeFonts
    SetThemeEffects,  // setThemeEffects
    AddLayout,  // addLayout
    DuplicateLayout,  // duplicateLayout
    DeleteLayout,  // deleteLayout
    RenameLayout,  // renameLayout
    AddPlaceholder,  // addPlaceholder
    RemovePlaceholder,  // removePlaceholder
    SetMasterTextStyle,  // setMasterTextStyle
    SetPlaceholderPrompt,  // setPlaceholderPrompt
    SetBackgroundPicture,  // setBackgroundPicture
    SetMasterPlaceholderProps,  // setMasterPlaceholderProps
    SetBackground,  // setBackground
    ResetSlide,  // resetSlide
    SetHeaderFooter,  // setHeaderFooter
    AddSection,  // addSection
    RenameSection,  // renameSection
    RemoveSection,  // removeSection
    MoveSection,  // moveSection
    SetPictureProps,  // setPictureProps
    CropPicture,  // cropPicture
    ResetPicture,  // resetPicture
    InsertChart,  // insertChart
    SetChartData,  // setChartData
    UpdateChart,  // updateChart
    SetHyperlink,  // setHyperlink
    SetClickAction,  // setClickAction
    InsertMedia,  // insertMedia
    SetMediaProps,  // setMediaProps
    SetMediaPoster,  // setMediaPoster
    InsertSlides,  // insertSlides
    ImportDesign,  // importDesign
    SetViewProps,  // setViewProps
    SetDesignGuides,  // setDesignGuides
    SetShowSettings,  // setShowSettings
    SetCustomShows,  // setCustomShows
    SetShapesHidden,  // setShapesHidden
    SetBodyProps,  // setBodyProps
    SetLockAspect,  // setLockAspect
    Compound,  // compound
    RestoreSlides,  // restoreSlides
    RestoreSlideContent,  // restoreSlideContent
    RestoreSlideSize,  // restoreSlideSize
    RestoreDesign,  // restoreDesign
    RestoreSections,  // restoreSections
    RemoveMedia,  // removeMedia
    RestoreMedia  // restoreMedia
    >;
static_assert(std::variant_size_v<CommandPayload> == kCommandKindCount);

struct DravoCommand : CommandPayload {
  using variant::variant;
  DravoCommand() : CommandPayload(std::in_place_index<0>) {}
  // Copies, moves and comparisons of the many-kinded choice are compiled
  // once (dravo_command_*.cpp), not in every unit that holds a command.
  DravoCommand(const DravoCommand&);
  DravoCommand(DravoCommand&&) noexcept;
  DravoCommand& operator=(const DravoCommand&);
  DravoCommand& operator=(DravoCommand&&) noexcept;
  ~DravoCommand();
  friend bool operator==(const DravoCommand&, const DravoCommand&);

  CommandKind kind() const { return static_cast<CommandKind>(index()); }
  std::string_view tag() const { return kCommandKinds[index()].tag; }
};

}  // namespace dravo::core

namespace dravo::json {

// Defined in command_json.cpp alone.
template <>
struct Codec<core::DravoCommand> {
  static void write(std::string& out, const core::DravoCommand& v);
  // The command is read whole into a tree first; a failure stands at its end.
  static bool read(TextReader& r, core::DravoCommand& out);
  static bool read(TreeReader& t, const JsonValue& j, core::DravoCommand& out);
};

// The command's TypeScript form: one member of a union per kind, its tag
// beside its payload's members (command_ts.cpp alone).
template <>
struct TsDescribe<core::DravoCommand> {
  static std::string type(TsTypes& ts);
};

}  // namespace dravo::json
