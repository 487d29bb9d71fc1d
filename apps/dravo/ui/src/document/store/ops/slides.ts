// The slide list's and outline's operations: choosing slides, adding,
// copying, deleting and hiding them, moving them within and across
// sections, and the sections themselves.
import { Cmd, type DravoCommand, type LayoutRef, type Section } from "../../../platform/model/generated";
import type { StoreCore } from "../store_core";
import { allShapes } from "../state";
import { currentSlide, oneStep, realId, runAfterEdit, slides } from "./context";

/** Makes `id` current with `selection` (default: just it) chosen in the slide list. */
export async function selectSlide(store: StoreCore, id: number, selection?: readonly number[]): Promise<void> {
  await store.finishTextEdit();
  store.set({
    current: id,
    slideSel: selection ? [...selection] : [id],
    selection: [],
    editing: null,
    animSelection: null,
    preview: null,
    cellSel: null,
    handleFocus: null,
    editPoints: null,
  });
}

export async function clickSlide(store: StoreCore, id: number, mode: "toggle" | "range" | "replace"): Promise<void> {
  const s = store.getState();
  if (mode === "toggle") {
    if (s.slideSel.includes(id)) {
      const rest = s.slideSel.filter((x) => x !== id);
      if (rest.length === 0) return selectSlide(store, id, [id]);
      return selectSlide(store, rest[rest.length - 1], rest);
    }
    return selectSlide(store, id, [...s.slideSel, id]);
  }
  if (mode === "range" && s.current !== null) {
    const order = slides(store).map((x) => x.id);
    const a = order.indexOf(s.current);
    const b = order.indexOf(id);
    if (a >= 0 && b >= 0) {
      store.set({ slideSel: order.slice(Math.min(a, b), Math.max(a, b) + 1) });
      return;
    }
  }
  return selectSlide(store, id, [id]);
}

/** The selected slide ids in presentation order. */
export function selectedSlides(store: StoreCore): number[] {
  const sel = new Set(store.getState().slideSel);
  return slides(store)
    .map((x) => x.id)
    .filter((id) => sel.has(id));
}

/** Runs a command that adds slides and makes the (last) new one current. */
async function runAddingSlides(store: StoreCore, cmd: DravoCommand | null): Promise<number | null> {
  const before = new Set(slides(store).map((x) => x.id));
  const r = await runAfterEdit(store, cmd);
  if (!r) return null;
  const added = slides(store).filter((x) => !before.has(x.id));
  const last = added[added.length - 1];
  if (!last) return null;
  await selectSlide(store, last.id);
  return last.id;
}

export function addSlide(store: StoreCore, layout: LayoutRef): Promise<number | null> {
  if (!store.getState().pres) return Promise.resolve(null);
  const current = store.getState().current;
  const after = current ?? slides(store).at(-1)?.id ?? null;
  return runAddingSlides(store, Cmd.addSlide(after === null ? { layout } : { layout, after }));
}

export function duplicateSlide(store: StoreCore, id: number): Promise<number | null> {
  if (!slides(store).some((s) => s.id === id)) return Promise.resolve(null);
  return runAddingSlides(store, Cmd.duplicateSlide({ id }));
}

/** Duplicates the slides one after another, as one step. */
export function duplicateSlides(store: StoreCore, ids: readonly number[]): Promise<number | null> {
  const known = new Set(slides(store).map((s) => s.id));
  return runAddingSlides(store, oneStep(ids.filter((id) => known.has(id)).map((id) => Cmd.duplicateSlide({ id }))));
}

/**
 * Pastes copied slides: a copy of each after the current slide (after the
 * last one when there is none), in the order they were copied, as one step;
 * the last copy becomes current. The copies and their shapes get temporary
 * ids, by which the same step moves them into place: ids picked here could
 * be taken by a request still queued ahead of this one.
 */
export async function pasteSlides(store: StoreCore, ids: readonly number[]): Promise<number | null> {
  const list = slides(store);
  const copied = ids.filter((id) => list.some((s) => s.id === id));
  if (copied.length === 0) return null;
  const order = list.map((s) => s.id);
  const commands: DravoCommand[] = [];
  const copies: number[] = [];
  for (const id of copied) {
    const need = 1 + [...allShapes(list.find((s) => s.id === id)!.shapes)].length;
    const newIds = Array.from({ length: need }, () => store.nextTempId());
    commands.push(Cmd.duplicateSlide({ id, newIds }));
    order.splice(order.indexOf(id) + 1, 0, newIds[0]);
    copies.push(newIds[0]);
  }
  const current = store.getState().current;
  const rest = order.filter((id) => !copies.includes(id));
  const at = current !== null && rest.includes(current) ? rest.indexOf(current) + 1 : rest.length;
  commands.push(...movesBetween(order, [...rest.slice(0, at), ...copies, ...rest.slice(at)]));
  const r = await runAfterEdit(store, oneStep(commands));
  if (!r) return null;
  const last = realId(r, copies[copies.length - 1]);
  if (!slides(store).some((s) => s.id === last)) return null;
  await selectSlide(store, last);
  return last;
}

export async function deleteSlides(store: StoreCore, ids: readonly number[]): Promise<void> {
  const known = new Set(slides(store).map((s) => s.id));
  const gone = ids.filter((id) => known.has(id));
  if (gone.length === 0) return;
  await runAfterEdit(store, Cmd.deleteSlides({ ids: gone }));
}

export async function toggleHidden(store: StoreCore, ids?: readonly number[]): Promise<void> {
  const chosen = ids ?? (store.getState().current === null ? [] : [store.getState().current!]);
  const list = slides(store).filter((s) => chosen.includes(s.id));
  if (list.length === 0) return;
  const hidden = !list.every((s) => s.hidden === true);
  await store.run(Cmd.setSlidesHidden({ slides: list.map((s) => s.id), hidden }));
}

export async function setSlideLayout(store: StoreCore, layout: LayoutRef, ids?: readonly number[]): Promise<void> {
  const chosen = ids ?? (store.getState().current === null ? [] : [store.getState().current!]);
  const known = new Set(slides(store).map((s) => s.id));
  await runAfterEdit(store, oneStep(chosen.filter((id) => known.has(id)).map((slide) => Cmd.setSlideLayout({ slide, layout }))));
}

export async function resetSlide(store: StoreCore): Promise<void> {
  const slide = currentSlide(store);
  if (slide) await runAfterEdit(store, Cmd.resetSlide({ slides: [slide.id] }));
}

export async function moveSlide(store: StoreCore, id: number, index: number): Promise<void> {
  const order = slides(store).map((s) => s.id);
  const from = order.indexOf(id);
  const to = Math.max(0, Math.min(order.length - 1, Math.trunc(index)));
  if (from < 0 || from === to) return;
  await store.run(Cmd.moveSlide({ id, toIndex: to }));
}

export interface SlideTarget {
  /** The slide the moving slides go before; null: the end. */
  readonly before: number | null;
  /** The section they join; default the section of `before`, else the last. */
  readonly section?: number | null;
}

function sectionOf(sections: readonly Section[], id: number | null): number {
  if (id === null) return -1;
  return sections.findIndex((s) => (s.slideIds ?? []).includes(id));
}

/** The moveSlide commands that turn one order into another, each on the order left by the one before. */
function movesBetween(from: readonly number[], to: readonly number[]): DravoCommand[] {
  const cur = [...from];
  const out: DravoCommand[] = [];
  to.forEach((id, i) => {
    if (cur[i] === id) return;
    cur.splice(cur.indexOf(id), 1);
    cur.splice(i, 0, id);
    out.push(Cmd.moveSlide({ id, toIndex: i }));
  });
  return out;
}

/** The one step that gives the slides `order` and the sections `sections`; null when nothing changes. */
function rearrangement(store: StoreCore, order: readonly number[], sections: readonly Section[] | null): DravoCommand | null {
  const pres = store.getState().pres!;
  const steps = movesBetween(
    pres.slides.map((s) => s.id),
    order,
  );
  if (sections && JSON.stringify(sections) !== JSON.stringify(pres.sections ?? [])) steps.push(Cmd.restoreSections({ sections: [...sections] }));
  return oneStep(steps);
}

/** Sections with their lists emptied of `moving`. */
function withoutSlides(sections: readonly Section[], moving: ReadonlySet<number>): Section[] {
  return sections.map((s) => ({ ...s, slideIds: (s.slideIds ?? []).filter((id) => !moving.has(id)) }));
}

/** The presentation order the sections give: unsectioned slides first, as they were. */
function orderOfSections(all: readonly number[], sections: readonly Section[]): number[] {
  const listed = new Set(sections.flatMap((s) => s.slideIds ?? []));
  return [...all.filter((id) => !listed.has(id)), ...sections.flatMap((s) => s.slideIds ?? [])];
}

/** Moves slides (default: the selected ones) before `target.before`, joining its section; one step. */
export async function moveSlidesTo(store: StoreCore, target: SlideTarget, ids?: readonly number[]): Promise<void> {
  const pres = store.getState().pres;
  if (!pres) return;
  const all = pres.slides.map((s) => s.id);
  const wanted = new Set(ids ?? store.getState().slideSel);
  const moving = all.filter((id) => wanted.has(id));
  if (moving.length === 0) return;
  const movingSet = new Set(moving);
  let before = target.before !== null && all.includes(target.before) ? target.before : null;
  if (before !== null && movingSet.has(before)) {
    const at = all.indexOf(before);
    before = all.slice(at + 1).find((id) => !movingSet.has(id)) ?? null;
  }
  const sections = pres.sections ?? [];
  let cmd: DravoCommand | null;
  if (sections.length === 0) {
    const rest = all.filter((id) => !movingSet.has(id));
    const at = before === null ? rest.length : rest.indexOf(before);
    rest.splice(at, 0, ...moving);
    cmd = rearrangement(store, rest, null);
  } else {
    let t = target.section ?? null;
    if (t === null || t < 0 || t >= sections.length) t = sectionOf(sections, before);
    if (t < 0) t = sections.length - 1;
    const next = withoutSlides(sections, movingSet);
    const list = [...(next[t].slideIds ?? [])];
    const at = before !== null && list.includes(before) ? list.indexOf(before) : list.length;
    list.splice(at, 0, ...moving);
    next[t] = { ...next[t], slideIds: list };
    cmd = rearrangement(store, orderOfSections(all, next), next);
  }
  await store.run(cmd);
}

/** Moves the selected slides (or the current one) one place, crossing section edges. */
export async function nudgeSlides(store: StoreCore, direction: -1 | 1): Promise<void> {
  const pres = store.getState().pres;
  if (!pres) return;
  const all = pres.slides.map((s) => s.id);
  let moving = selectedSlides(store);
  if (moving.length === 0 && store.getState().current !== null) moving = [store.getState().current!];
  if (moving.length === 0) return;
  const movingSet = new Set(moving);
  const sections = pres.sections ?? [];
  const edge = direction < 0 ? moving[0] : moving[moving.length - 1];
  const s = sectionOf(sections, edge);
  if (s >= 0) {
    const firstOwn = sections[s].slideIds?.[0];
    const lastOwn = sections[s].slideIds?.at(-1);
    if (direction < 0 && firstOwn === edge && s > 0) return moveSlidesTo(store, { before: null, section: s - 1 }, moving);
    if (direction > 0 && lastOwn === edge && s < sections.length - 1) {
      return moveSlidesTo(store, { before: sections[s + 1].slideIds?.[0] ?? null, section: s + 1 }, moving);
    }
  }
  const at = all.indexOf(edge);
  if (direction < 0) {
    const prev = all.slice(0, at).reverse().find((id) => !movingSet.has(id));
    if (prev === undefined) return;
    return moveSlidesTo(store, { before: prev, section: s >= 0 ? s : null }, moving);
  }
  const next = all.slice(at + 1).find((id) => !movingSet.has(id));
  if (next === undefined) return;
  const after = all.slice(all.indexOf(next) + 1).find((id) => !movingSet.has(id)) ?? null;
  return moveSlidesTo(store, { before: after, section: s >= 0 ? s : null }, moving);
}

/** Puts one slide into a section at `position`; one step. */
export async function moveSlideToSection(store: StoreCore, id: number, section: number, position: number): Promise<void> {
  const pres = store.getState().pres;
  const sections = pres?.sections ?? [];
  if (!pres || !pres.slides.some((s) => s.id === id) || section < 0 || section >= sections.length) return;
  const next = withoutSlides(sections, new Set([id]));
  const list = [...(next[section].slideIds ?? [])];
  list.splice(Math.max(0, Math.min(list.length, Math.trunc(position))), 0, id);
  next[section] = { ...next[section], slideIds: list };
  if (JSON.stringify(next) === JSON.stringify(sections)) return;
  await store.run(rearrangement(store, orderOfSections(pres.slides.map((s) => s.id), next), next));
}

/** The collapsed sections with each index mapped (null: no longer collapsed). */
function remapCollapsed(store: StoreCore, map: (index: number) => number | null): void {
  const next = store
    .getState()
    .collapsedSections.map(map)
    .filter((i): i is number => i !== null)
    .sort((a, b) => a - b);
  store.set({ collapsedSections: next });
}

export async function addSection(store: StoreCore): Promise<void> {
  const name = store.translate("dravo.section.untitled");
  const current = store.getState().current;
  const r = await store.run(Cmd.addSection(current === null ? { name } : { name, firstSlide: current }));
  if (!r) return;
  const sections = store.getState().pres?.sections ?? [];
  let index = current === null ? -1 : sections.findIndex((s) => s.slideIds?.[0] === current);
  if (index < 0) index = sections.length - 1;
  // The sections from the new one on moved one place down; their collapse goes with them.
  remapCollapsed(store, (i) => (i >= index ? i + 1 : i));
  store.set({ dialog: { kind: "renameSection", index } });
}

export async function renameSection(store: StoreCore, index: number, name: string): Promise<void> {
  const section = store.getState().pres?.sections?.[index];
  const trimmed = name.trim();
  if (!section || trimmed === "" || trimmed === section.name) return;
  await store.run(Cmd.renameSection({ index, name: trimmed }));
}

export async function removeSection(store: StoreCore, index: number, keepSlides: boolean): Promise<void> {
  if (!store.getState().pres?.sections?.[index]) return;
  if (await store.run(Cmd.removeSection({ index, keepSlides }))) remapCollapsed(store, (i) => (i === index ? null : i > index ? i - 1 : i));
}

export async function removeAllSections(store: StoreCore): Promise<void> {
  const n = store.getState().pres?.sections?.length ?? 0;
  if (n === 0) return;
  if (await store.run(Cmd.restoreSections({ sections: [] }))) store.set({ collapsedSections: [] });
}

export async function moveSection(store: StoreCore, index: number, delta: number): Promise<void> {
  const n = store.getState().pres?.sections?.length ?? 0;
  const to = index + delta;
  if (index < 0 || index >= n || to < 0 || to >= n || delta === 0) return;
  if (await store.run(Cmd.moveSection({ index, toIndex: to }))) {
    remapCollapsed(store, (i) => (i === index ? to : index < to && i > index && i <= to ? i - 1 : to < index && i >= to && i < index ? i + 1 : i));
  }
}

/** Collapses or opens a section in the slide list (page state only). */
export function toggleSection(store: StoreCore, index: number, collapsed?: boolean): void {
  const now = new Set(store.getState().collapsedSections);
  const on = collapsed ?? !now.has(index);
  if (on) now.add(index);
  else now.delete(index);
  store.set({ collapsedSections: [...now].sort((a, b) => a - b) });
}

export function setAllSections(store: StoreCore, collapsed: boolean): void {
  const n = store.getState().pres?.sections?.length ?? 0;
  store.set({ collapsedSections: collapsed ? Array.from({ length: n }, (_, i) => i) : [] });
}

export async function setNotes(store: StoreCore, slide: number, notes: string): Promise<void> {
  const s = slides(store).find((x) => x.id === slide);
  if (!s || (s.notes ?? "") === notes) return;
  await store.run(Cmd.setNotes({ slide, notes: notes === "" ? null : notes }));
}
