// The stage's context menus: for shapes, for the slide, for master view, for a drawing
// guide and for a table's cells, each entry labelled from the catalogue and acting through one
// store operation; the window's actions among them as their declarations say.
import type { Translate } from "../../platform/i18n/translator";
import type { Shape } from "../../platform/model/generated";
import type { EditorStore } from "../../document/store/editor_store";
import { currentSlide, selectedShapes } from "../../document/store/ops/context";
import { addGuide, deleteGuide, editableGuides, setGuideColor } from "../../document/store/ops/guides";
import { resetPictureSize } from "../../document/store/ops/media";
import { setEditPoints } from "../../document/store/ops/points";
import { resetSlide, setSlideLayout, toggleHidden } from "../../document/store/ops/slides";
import { deleteCols, deleteRows, deleteTable, insertCols, insertRows, mergeCells, splitCell, tableMenuState } from "../../document/store/ops/tables";
import { editablePath } from "../../render/geometry/point_edit";
import { startEdit } from "../../document/store/ops/start_edit";
import { openDialog, openFormatPane, toggleBgPane, toggleNotes, updateView, viewProps } from "../../document/store/ops/view";
import type { ContextEntry } from "../controls/Menu";
import { actionItem } from "../actions/menu_items";
import { layoutLabel } from "../tabs/layout_gallery";
import { targetLayoutKind } from "../../document/store/master/design_slide";
import { addLayout, closeMasterView, deleteLayout, duplicateLayout, layoutInUse } from "../../document/store/master/master_ops";

const SEP: ContextEntry = { separator: true };
const check = (label: string, on: boolean) => (on ? `${label} ✓` : label);
const checked = (e: ContextEntry, on: boolean): ContextEntry => (e.separator ? e : { ...e, label: check(e.label, on) });

const isLine = (s: Shape) => s.kind.kind === "auto" && s.kind.value.geometry === "line";

export function shapeMenu(store: EditorStore, t: Translate): ContextEntry[] {
  const sel = selectedShapes(store);
  const any = sel.length > 0;
  const one = sel.length === 1 ? sel[0] : null;
  const picture = one?.kind.kind === "picture" ? one : null;
  // The menu counts the slide's own selected shapes, not those picked inside a group.
  const shapes = { disabled: !any };
  const entries: ContextEntry[] = [
    actionItem("cut", store, t, shapes),
    actionItem("copy", store, t, shapes),
    actionItem("paste", store, t),
    actionItem("duplicate", store, t, shapes),
    actionItem("delete", store, t, shapes),
    SEP,
    actionItem("editText", store, t, { disabled: !(one && one.kind.kind === "auto" && !isLine(one)), onSelect: () => { if (one) void startEdit(store, one.id); } }),
    { id: "editPoints", label: t("dravo.editPoints"), disabled: !(one && store.shapePaths && editablePath(one, store.shapePaths)),
      onSelect: () => void setEditPoints(store, true) },
    SEP,
    actionItem("bringToFront", store, t, shapes),
    actionItem("bringForward", store, t, shapes),
    actionItem("sendBackward", store, t, shapes),
    actionItem("sendToBack", store, t, shapes),
    SEP,
    actionItem("group", store, t, { disabled: sel.length < 2 }),
    actionItem("ungroup", store, t, { disabled: !sel.some((x) => x.kind.kind === "group") }),
    SEP,
  ];
  if (picture) {
    entries.push(
      { id: "replacePicture", label: t("dravo.changePictureDots"), onSelect: () => void openDialog(store, { kind: "replacePicture", shape: picture.id }) },
      { id: "resetSize", label: t("dravo.resetPictureSize"), onSelect: () => void resetPictureSize(store) },
    );
  }
  entries.push(
    { id: "alt", label: t("dravo.editAltDots"), disabled: !one, onSelect: () => { if (one) void openDialog(store, { kind: "alt", shape: one.id }); } },
    { id: "format", label: t("dravo.formatShapeDots"), disabled: !any, onSelect: () => void openDialog(store, { kind: "format" }) },
    { id: "sizePosition", label: t("dravo.sizePositionDots"), disabled: !any, onSelect: () => openFormatPane(store, "size") },
  );
  if (sel.some((x) => x.kind.kind === "auto")) entries.push({ id: "textOptions", label: t("dravo.textOptionsDots"), onSelect: () => openFormatPane(store, "text") });
  return entries;
}

export function viewItems(store: EditorStore, t: Translate): ContextEntry[] {
  const v = viewProps(store);
  return [
    checked(actionItem("guides", store, t), v.showGuides === true),
    checked(actionItem("gridlines", store, t), v.showGrid === true),
    { id: "smartGuides", label: check(t("dravo.view.smartGuides"), v.snapToShapes !== false), onSelect: () => void updateView(store, { snapToShapes: v.snapToShapes === false }) },
    { id: "addVGuide", label: t("dravo.guide.addVertical"), onSelect: () => void addGuide(store, "vertical") },
    { id: "addHGuide", label: t("dravo.guide.addHorizontal"), onSelect: () => void addGuide(store, "horizontal") },
    { id: "gridGuidesDialog", label: t("dravo.view.gridGuidesDots"), onSelect: () => void openDialog(store, { kind: "gridGuides" }) },
  ];
}

/** The menu of master view, on the stage and on the master panel's thumbnails alike. */
export function layoutMenu(store: EditorStore, t: Translate): ContextEntry[] {
  const target = store.getState().masterView;
  const layout = target ? targetLayoutKind(target) : null;
  return [
    { id: "insertLayout", label: t("dravo.master.insertLayout"), onSelect: () => void addLayout(store) },
    { id: "duplicateLayout", label: t("dravo.master.duplicateLayout"), disabled: layout === null, onSelect: () => void duplicateLayout(store) },
    {
      id: "deleteLayout", label: t("dravo.master.deleteLayout"), disabled: layout === null || layoutInUse(store, layout),
      onSelect: () => void deleteLayout(store),
    },
    {
      id: "renameLayout", label: t("dravo.master.renameDots"), disabled: layout === null,
      onSelect: () => void (layout !== null && openDialog(store, { kind: "renameLayout", layout })),
    },
    SEP,
    { id: "formatBackground", label: t("dravo.bg.formatDots"), onSelect: () => toggleBgPane(store, true) },
    SEP,
    ...viewItems(store, t),
    SEP,
    { id: "closeMaster", label: t("dravo.master.close"), onSelect: () => void closeMasterView(store) },
  ];
}

const FALLBACK_LAYOUTS = ["title", "titleContent", "blank"];

export function slideMenu(store: EditorStore, t: Translate): ContextEntry[] {
  const s = store.getState();
  const slide = currentSlide(store);
  const none = !slide;
  const layouts = s.pres?.layouts?.length ? s.pres.layouts.map((l) => ({ kind: l.kind, name: l.name })) : FALLBACK_LAYOUTS.map((kind) => ({ kind, name: undefined }));
  const nameOf = (l: { kind: string; name?: string }) => layoutLabel(l, t);
  return [
    actionItem("paste", store, t),
    SEP,
    ...layouts.map((l): ContextEntry => ({
      id: `layout-${l.kind}`,
      label: check(t("dravo.layoutPrefix", { layout: nameOf(l) }), slide?.layout === l.kind),
      disabled: none,
      onSelect: () => void setSlideLayout(store, l.kind),
    })),
    { id: "resetSlide", label: t("dravo.resetSlide"), disabled: none, onSelect: () => void resetSlide(store) },
    { id: "formatBackground", label: t("dravo.bg.formatDots"), disabled: none, onSelect: () => toggleBgPane(store, true) },
    SEP,
    { id: "hide", label: t(slide?.hidden ? "dravo.showSlide" : "dravo.hideSlide"), disabled: none, onSelect: () => void toggleHidden(store) },
    { id: "notes", label: t(s.notesVisible ? "dravo.hideNotes" : "dravo.showNotes"), disabled: none, onSelect: () => toggleNotes(store) },
    SEP,
    ...viewItems(store, t),
  ];
}

const COLOURS: readonly [string | null, string][] = [
  [null, "dravo.guide.color.default"], ["E3242B", "dravo.guide.color.red"], ["F28C28", "dravo.guide.color.orange"],
  ["2E8B57", "dravo.guide.color.green"], ["1E6FD9", "dravo.guide.color.blue"],
];

export function guideMenu(store: EditorStore, t: Translate, index: number): ContextEntry[] {
  const g = editableGuides(store)[index];
  return [
    { id: "addVGuide", label: t("dravo.guide.addVertical"), onSelect: () => void addGuide(store, "vertical") },
    { id: "addHGuide", label: t("dravo.guide.addHorizontal"), onSelect: () => void addGuide(store, "horizontal") },
    { id: "deleteGuide", label: t("dravo.guide.delete"), disabled: !g, onSelect: () => void deleteGuide(store, index) },
    SEP,
    ...COLOURS.map(([colour, key]): ContextEntry => ({
      id: `guideColor-${colour ?? "default"}`,
      label: check(t("dravo.guide.colorPrefix", { color: t(key) }), !!g && (g.color ?? null) === colour),
      disabled: !g,
      onSelect: () => void setGuideColor(store, index, colour),
    })),
  ];
}

/** The table overlay's menu: rows and columns inserted or deleted, the table deleted, merging and splitting over the current range. */
export function tableMenu(store: EditorStore, t: Translate): ContextEntry[] {
  const on = tableMenuState(store);
  const item = (id: string, key: string, enabled: boolean, act: () => unknown): ContextEntry => ({
    id, label: t(key), disabled: !enabled, onSelect: () => void act(),
  });
  return [
    item("insertAbove", "dravo.table.insertAbove", on.table, () => insertRows(store, false)),
    item("insertBelow", "dravo.table.insertBelow", on.table, () => insertRows(store, true)),
    item("insertLeft", "dravo.table.insertLeft", on.table, () => insertCols(store, false)),
    item("insertRight", "dravo.table.insertRight", on.table, () => insertCols(store, true)),
    SEP,
    item("deleteRows", "dravo.table.deleteRows", on.table, () => deleteRows(store)),
    item("deleteCols", "dravo.table.deleteCols", on.table, () => deleteCols(store)),
    item("deleteTable", "dravo.table.deleteTable", on.table, () => deleteTable(store)),
    SEP,
    item("merge", "dravo.table.merge", on.merge, () => mergeCells(store)),
    item("split", "dravo.table.split", on.split, () => splitCell(store)),
    item("splitGrid", "dravo.table.splitDots", on.range, () => openDialog(store, { kind: "splitCells" })),
    SEP,
    item("format", "dravo.formatShapeDots", on.table, () => openDialog(store, { kind: "format" })),
  ];
}
