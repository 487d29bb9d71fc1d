#pragma once
// DravoCommand: one edit command, that is, its kind (the alternative's
// index, the position in command_kinds.hpp) and the payload of that kind.
//
// Each alternative is the payload record of one kind. A kind whose payload
// reader is not built yet holds `Unread<I>`: the rest of the command once
// the tag is removed, kept as given (the object's other members in order,
// or the array's elements after the tag). Giving a kind its record means
// replacing its `Unread<I>` below by a type with a json_declaration (a
// record of its keys in declaration order, as many as the table's `keys`);
// the envelope then reads and writes it by the common payload steps.
//
// JSON: {"type": tag, ...payload keys} or [tag, ...payload values]; read
// from a tree by read_dravo_command (command_json.hpp), which is also the
// codec's only unit.

#include <cstddef>
#include <string>
#include <variant>

#include "command/command_kinds.hpp"
#include "command/payloads/animation_commands.hpp"
#include "command/payloads/arrangement_commands.hpp"
#include "command/payloads/chart_commands.hpp"
#include "command/payloads/geometry_commands.hpp"
#include "command/payloads/picture_commands.hpp"
#include "command/payloads/shape_commands.hpp"
#include "command/payloads/table_commands.hpp"
#include "command/payloads/text_commands.hpp"
#include "json/codec.hpp"
#include "json/value.hpp"

namespace dravo::core {

template <std::size_t I>
struct Unread {
  static_assert(I < kCommandKindCount);
  json::JsonValue rest = json::JsonValue::object();
  friend bool operator==(const Unread&, const Unread&) = default;
};

using CommandPayload = std::variant<
    Unread<0>,  // addSlide
    Unread<1>,  // deleteSlides
    Unread<2>,  // duplicateSlide
    Unread<3>,  // moveSlide
    Unread<4>,  // setSlideBackground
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
    Unread<19>,  // setSlideSize
    Unread<20>,  // setSlideLayout
    Unread<21>,  // setSlidesHidden
    Unread<22>,  // setNotes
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
    Unread<48>,  // applyTheme
    Unread<49>,  // setThemeColors
    Unread<50>,  // setThemeFonts
    Unread<51>,  // setThemeEffects
    Unread<52>,  // addLayout
    Unread<53>,  // duplicateLayout
    Unread<54>,  // deleteLayout
    Unread<55>,  // renameLayout
    Unread<56>,  // addPlaceholder
    Unread<57>,  // removePlaceholder
    Unread<58>,  // setMasterTextStyle
    Unread<59>,  // setPlaceholderPrompt
    Unread<60>,  // setBackgroundPicture
    Unread<61>,  // setMasterPlaceholderProps
    Unread<62>,  // setBackground
    Unread<63>,  // resetSlide
    Unread<64>,  // setHeaderFooter
    Unread<65>,  // addSection
    Unread<66>,  // renameSection
    Unread<67>,  // removeSection
    Unread<68>,  // moveSection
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
    Unread<80>,  // insertSlides
    Unread<81>,  // importDesign
    Unread<82>,  // setViewProps
    Unread<83>,  // setDesignGuides
    Unread<84>,  // setShowSettings
    Unread<85>,  // setCustomShows
    SetShapesHidden,  // setShapesHidden
    SetBodyProps,  // setBodyProps
    SetLockAspect,  // setLockAspect
    Unread<89>,  // compound
    Unread<90>,  // restoreSlides
    Unread<91>,  // restoreSlideContent
    Unread<92>,  // restoreSlideSize
    Unread<93>,  // restoreDesign
    Unread<94>,  // restoreSections
    Unread<95>,  // removeMedia
    Unread<96>  // restoreMedia
    >;
static_assert(std::variant_size_v<CommandPayload> == kCommandKindCount);

struct DravoCommand : CommandPayload {
  using variant::variant;
  DravoCommand() : CommandPayload(Unread<0>{}) {}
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

}  // namespace dravo::json
