// The slide and section context menus of the slide list, the strip and the
// sorter, each entry acting through one store operation.
import type { Translate } from "../i18n/translator";
import type { EditorStore } from "../store/editor_store";
import { copySlides } from "../store/ops/arrange";
import { actionItem } from "../actions/menu_items";
import {
  addSection,
  addSlide,
  deleteSlides,
  duplicateSlides,
  moveSection,
  removeAllSections,
  removeSection,
  selectedSlides,
  setAllSections,
  setSlideLayout,
  toggleHidden,
} from "../store/ops/slides";
import { openDialog, setRibbonTab } from "../store/ops/view";
import type { ContextEntry } from "../ui/Menu";

const SEP: ContextEntry = { separator: true };

/** A layout's shown name: its own name, else its kind's label. */
export function layoutName(l: { kind: string; name?: string | null }, t: Translate): string {
  if (l.name) return l.name;
  return l.kind.startsWith("custom:") ? l.kind.slice("custom:".length) : t(`dravo.layout.${l.kind}`);
}

/** The slides a menu on `clicked` acts on: the selection when it holds the slide, else the slide. */
export function menuSlides(store: EditorStore, clicked: number): number[] {
  const sel = selectedSlides(store);
  return sel.includes(clicked) ? sel : [clicked];
}

const allOf = (store: EditorStore, ids: readonly number[]) => {
  const all = store.getState().pres?.slides ?? [];
  return all.length > 0 && all.every((s) => ids.includes(s.id));
};

function layoutEntries(store: EditorStore, t: Translate, clicked: number): ContextEntry[] {
  const pres = store.getState().pres;
  const slide = pres?.slides.find((s) => s.id === clicked);
  return (pres?.layouts ?? []).map((l) => {
    const label = t("dravo.layoutPrefix", { layout: layoutName(l, t) });
    return {
      id: `layout-${l.kind}`,
      label: slide?.layout === l.kind ? `${label} ✓` : label,
      onSelect: () => void setSlideLayout(store, l.kind, [clicked]),
    };
  });
}

/** The slide menu of the list and the sorter on the slide `clicked`. */
export function slideMenuEntries(store: EditorStore, t: Translate, clicked: number): ContextEntry[] {
  const ids = menuSlides(store, clicked);
  const s = store.getState();
  const hidden = s.pres?.slides.find((x) => x.id === clicked)?.hidden === true;
  return [
    { id: "newSlide", label: t("dravo.newSlide"), onSelect: () => void addSlide(store, "titleContent") },
    { id: "duplicateSlide", label: t("dravo.duplicateSlide"), onSelect: () => void duplicateSlides(store, ids) },
    { id: "deleteSlide", label: t("dravo.deleteSlide"), disabled: allOf(store, ids), onSelect: () => void deleteSlides(store, ids) },
    SEP,
    actionItem("copy", store, t, { disabled: false, onSelect: () => copySlides(store, ids) }),
    actionItem("paste", store, t),
    SEP,
    ...layoutEntries(store, t, clicked),
    SEP,
    { id: "addSection", label: t("dravo.section.add"), onSelect: () => void addSection(store) },
    SEP,
    { id: "hideSlide", label: t(hidden ? "dravo.showSlide" : "dravo.hideSlide"), onSelect: () => void toggleHidden(store, ids) },
  ];
}

/** The touch menu of the strip on the pressed slide; `layouts` swaps it for the layout list. */
export function touchSlideEntries(store: EditorStore, t: Translate, pressed: number, layouts: () => void): ContextEntry[] {
  const pres = store.getState().pres;
  const hidden = pres?.slides.find((x) => x.id === pressed)?.hidden === true;
  return [
    { id: "newSlide", label: t("dravo.newSlide"), onSelect: () => void addSlide(store, "titleContent") },
    { id: "duplicateSlide", label: t("dravo.duplicateSlide"), onSelect: () => void duplicateSlides(store, [pressed]) },
    { id: "deleteSlide", label: t("dravo.deleteSlide"), disabled: (pres?.slides.length ?? 0) <= 1, onSelect: () => void deleteSlides(store, [pressed]) },
    { id: "hideSlide", label: t(hidden ? "dravo.showSlide" : "dravo.hideSlide"), onSelect: () => void toggleHidden(store, [pressed]) },
    SEP,
    { id: "layoutMenu", label: t("dravo.touch.layoutMenu"), onSelect: layouts },
    { id: "transitionMenu", label: t("dravo.touch.transitionMenu"), onSelect: () => setRibbonTab(store, "transitions") },
  ];
}

export const touchLayoutEntries = layoutEntries;

/** The section menu of a list or sorter header. */
export function sectionMenuEntries(store: EditorStore, t: Translate, index: number): ContextEntry[] {
  const s = store.getState();
  const sections = s.pres?.sections ?? [];
  const section = sections[index];
  const holdsAll = !!section && (section.slideIds ?? []).length === (s.pres?.slides.length ?? 0);
  return [
    { id: "renameSection", label: t("dravo.section.renameDots"), onSelect: () => void openDialog(store, { kind: "renameSection", index }) },
    { id: "removeSection", label: t("dravo.section.remove"), onSelect: () => void removeSection(store, index, true) },
    { id: "removeSectionWithSlides", label: t("dravo.section.removeWithSlides"), disabled: holdsAll, onSelect: () => void removeSection(store, index, false) },
    { id: "removeAllSections", label: t("dravo.section.removeAll"), onSelect: () => void removeAllSections(store) },
    SEP,
    { id: "moveSectionUp", label: t("dravo.section.moveUp"), disabled: index <= 0, onSelect: () => void moveSection(store, index, -1) },
    { id: "moveSectionDown", label: t("dravo.section.moveDown"), disabled: index >= sections.length - 1, onSelect: () => void moveSection(store, index, 1) },
    SEP,
    { id: "collapseAll", label: t("dravo.section.collapseAll"), onSelect: () => setAllSections(store, true) },
    { id: "expandAll", label: t("dravo.section.expandAll"), onSelect: () => setAllSections(store, false) },
  ];
}
