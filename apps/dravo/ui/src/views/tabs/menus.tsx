// The menus the Home and Shape Format tabs open: arrange, select and
// section; and the layout gallery of New slide and Layout.

import type { Translate } from "../../platform/i18n/translator";
import type { EditorStore } from "../../document/store/editor_store";
import type { EditorState } from "../../document/store/state";
import { align, canRegroup, distribute, group, regroup, rotateOrFlip, selectAll, setAlignTo, ungroup, zOrder, type ZOp } from "../../document/store/ops/arrange";
import { setDrawMode } from "../../document/store/ops/drawing";
import { addSection, removeAllSections, removeSection, setAllSections } from "../../document/store/ops/slides";
import { openDialog, openFormatPane, toggleSelectionPane } from "../../document/store/ops/view";
import type { MenuEntry } from "../controls/Menu";
import { selectedOf } from "./tab_set";

const item = (id: string, label: string, onSelect: () => void, more: Partial<Extract<MenuEntry, { id: string }>> = {}): MenuEntry =>
  ({ id, label, onSelect, ...more });

/** Whether "align" goes to the slide: always with fewer than two shapes selected. */
export function alignsToSlide(state: Pick<EditorState, "alignTo" | "selection">): boolean {
  return state.alignTo === "slide" || state.selection.length < 2;
}

export function arrangeMenu(store: EditorStore, state: EditorState, t: Translate): MenuEntry[] {
  const n = state.selection.length;
  const hasGroup = selectedOf(state).some((s) => s.kind.kind === "group");
  const order: [ZOp, string][] = [["bringToFront", "Mod+Shift+]"], ["bringForward", "Mod+]"], ["sendBackward", "Mod+["], ["sendToBack", "Mod+Shift+["]];
  const aligns: [string, string][] = [
    ["fmt.alignLeft", "left"], ["fmt.alignCenter", "centerH"], ["fmt.alignRight", "right"],
    ["fmt.alignTop", "top"], ["fmt.alignMiddle", "centerV"], ["fmt.alignBottom", "bottom"],
  ];
  const rotations: [string, "right" | "left" | "flipV" | "flipH"][] = [
    ["dravo.rotate.right", "right"], ["dravo.rotate.left", "left"], ["dravo.rotate.flipV", "flipV"], ["dravo.rotate.flipH", "flipH"],
  ];
  const toSlide = alignsToSlide(state);
  return [
    { separator: true, label: t("dravo.order") },
    ...order.map(([op, keys]) => item(`order-${op}`, t(`dravo.order.${op}`), () => void zOrder(store, op), { shortcut: keys, disabled: n < 1 })),
    { separator: true, label: t("dravo.align") },
    ...aligns.map(([key, mode]) => item(`align-${mode}`, t(key), () => void align(store, mode), { disabled: n < 1 })),
    item("distH", t("dravo.distH"), () => void distribute(store, "horizontal"), { disabled: n < 3 }),
    item("distV", t("dravo.distV"), () => void distribute(store, "vertical"), { disabled: n < 3 }),
    item("alignToSlide", t("dravo.alignToSlide"), () => setAlignTo(store, "slide"), { checked: toSlide }),
    item("alignSelected", t("dravo.alignSelected"), () => setAlignTo(store, "selection"), { checked: !toSlide, disabled: n < 2 }),
    { separator: true, label: t("dravo.group") },
    item("group", t("dravo.group"), () => void group(store), { shortcut: "Mod+G", disabled: n < 2 }),
    item("ungroup", t("dravo.ungroup"), () => void ungroup(store), { shortcut: "Mod+Shift+G", disabled: !hasGroup }),
    item("regroup", t("dravo.regroup"), () => void regroup(store), { disabled: !canRegroup(store) }),
    { separator: true, label: t("dravo.rotate") },
    ...rotations.map(([key, op]) => item(`rotate-${op}`, t(key), () => void rotateOrFlip(store, op), { disabled: n < 1 })),
    item("rotateMore", t("dravo.rotate.moreDots"), () => openFormatPane(store, "size"), { disabled: n < 1 }),
    { separator: true },
    item("selectionPane", t("dravo.selPane.titleDots"), () => toggleSelectionPane(store, true)),
  ];
}

export function selectMenu(store: EditorStore, state: EditorState, t: Translate): MenuEntry[] {
  const noSlide = state.current === null;
  return [
    item("selectAll", t("dravo.sc.selectAll"), () => void selectAll(store), { shortcut: "Mod+A", disabled: noSlide }),
    item("selectObjects", t("dravo.selectObjects"), () => void setDrawMode(store, null), { disabled: noSlide }),
    item("selectionPane", t("dravo.selPane.titleDots"), () => toggleSelectionPane(store), { checked: state.selectionPane }),
  ];
}

/** The index of the section the current slide lies in, or -1. */
export function currentSectionIndex(state: Pick<EditorState, "pres" | "current">): number {
  const sections = state.pres?.sections ?? [];
  if (state.current === null) return -1;
  return sections.findIndex((s) => (s.slideIds ?? []).includes(state.current!));
}

export function sectionMenu(store: EditorStore, state: EditorState, t: Translate): MenuEntry[] {
  const index = currentSectionIndex(state);
  const any = (state.pres?.sections?.length ?? 0) > 0;
  return [
    item("section-add", t("dravo.section.add"), () => void addSection(store)),
    item("section-rename", t("dravo.section.renameDots"), () => void openDialog(store, { kind: "renameSection", index }), { disabled: index < 0 }),
    item("section-remove", t("dravo.section.remove"), () => void removeSection(store, index, true), { disabled: index < 0 }),
    item("section-removeAll", t("dravo.section.removeAll"), () => void removeAllSections(store), { disabled: !any }),
    { separator: true },
    item("section-collapseAll", t("dravo.section.collapseAll"), () => setAllSections(store, true), { disabled: !any }),
    item("section-expandAll", t("dravo.section.expandAll"), () => setAllSections(store, false), { disabled: !any }),
  ];
}
