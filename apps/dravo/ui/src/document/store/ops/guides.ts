// The drawing guides of the current view: those the user edits (the
// document's own in normal view, the master's or a layout's in master view)
// and those inherited from the design, and the steps that change them.
import { Cmd, type DravoCommand, type Guide } from "../../../platform/model/generated";
import { designTarget } from "../master/design_slide";
import { dropGuide as dropped, newGuide } from "../../../render/geometry/snap";
import type { StoreCore } from "../store_core";
import { currentSlide } from "./context";
import { viewProps } from "./view";

function layoutGuides(store: StoreCore, kind: string | null | undefined): Guide[] {
  if (!kind) return [];
  return store.getState().pres?.layouts?.find((l) => l.kind === kind)?.guides ?? [];
}

const masterGuides = (store: StoreCore): Guide[] => store.getState().pres?.master?.guides ?? [];

/** The guides the stage lets the user move in the current view. */
export function editableGuides(store: StoreCore): Guide[] {
  const mv = store.getState().masterView;
  if (mv?.kind === "master") return masterGuides(store);
  if (mv?.kind === "layout") return layoutGuides(store, mv.layout as string);
  return viewProps(store).guides ?? [];
}

/** The guides drawn under the editable ones: the layout's and the master's. */
export function inheritedGuides(store: StoreCore): Guide[] {
  const mv = store.getState().masterView;
  if (mv?.kind === "master") return [];
  if (mv?.kind === "layout") return masterGuides(store);
  return [...layoutGuides(store, currentSlide(store)?.layout), ...masterGuides(store)];
}

const same = (a: unknown, b: unknown) => JSON.stringify(a) === JSON.stringify(b);

/** Writes the editable guides of the current view, turning guides on when `show`; one step or none. */
export async function setEditableGuides(store: StoreCore, guides: readonly Guide[], show = false): Promise<void> {
  const s = store.getState();
  if (!s.pres) return;
  const view = viewProps(store);
  const mv = s.masterView;
  if (!mv) {
    const next = { ...view, guides: [...guides], ...(show ? { showGuides: true } : {}) };
    if (same(next, view)) return;
    await store.run(Cmd.setViewProps({ view: next }));
    return;
  }
  const unchanged = same(guides, editableGuides(store));
  if (unchanged && !show) return;
  const steps: DravoCommand[] = [];
  if (!unchanged) {
    steps.push(Cmd.setDesignGuides({ target: designTarget(mv), guides: [...guides] }));
  }
  if (show && !view.showGuides) steps.push(Cmd.setViewProps({ view: { ...view, showGuides: true } }));
  if (steps.length === 0) return;
  await store.run(steps.length === 1 ? steps[0] : Cmd.compound({ commands: steps }));
}

export function addGuide(store: StoreCore, orient: Guide["orient"], pos?: number): Promise<void> {
  const size = store.getState().pres?.slideSize;
  if (!size) return Promise.resolve();
  return setEditableGuides(store, [...editableGuides(store), newGuide(orient, size, pos)], true);
}

export function dropGuide(store: StoreCore, index: number, pos: number, copy: boolean): Promise<void> {
  const size = store.getState().pres?.slideSize;
  if (!size) return Promise.resolve();
  const r = dropped(editableGuides(store), index, pos, size, copy);
  if (r.result === "unchanged") return Promise.resolve();
  return setEditableGuides(store, r.guides);
}

export function deleteGuide(store: StoreCore, index: number): Promise<void> {
  const list = editableGuides(store);
  if (!list[index]) return Promise.resolve();
  return setEditableGuides(store, list.filter((_, i) => i !== index));
}

export function setGuideColor(store: StoreCore, index: number, color: string | null): Promise<void> {
  const list = editableGuides(store);
  const g = list[index];
  if (!g) return Promise.resolve();
  const next: Guide = { orient: g.orient, pos: g.pos };
  if (color !== null) next.color = color.replace(/^#/, "").toUpperCase();
  return setEditableGuides(store, list.map((x, i) => (i === index ? next : x)));
}
