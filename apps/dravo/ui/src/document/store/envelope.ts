// Laying a patch envelope over the page's copy of the presentation: the
// changed parts replaced, the selection, edits and slide choices carried
// over through the patch's id map, and the media the patch names.

import type { Background, Layout, Shape, Slide, SlideMaster, Design } from "../../platform/model/generated";
import type { Envelope } from "./client";
import { editTextOf } from "./edit_text";
import { equalContent } from "../../platform/model/same_value";
import { allShapes, type EditorState, type MasterViewTarget, type Presentation } from "./state";
import { rangeFits } from "./table_cells";

export type IdMap = ReadonlyMap<number, number>;

const REPLACED = ["theme", "master", "layouts", "designs", "sections", "view", "showSettings", "customShows"] as const;

function present<T>(v: T | null | undefined): v is T {
  return v !== undefined && v !== null;
}

/** The media ids a slide names: picture backgrounds, played transition sounds, pictures, clips and posters. */
export function slideMediaIds(slide: Slide): number[] {
  const ids: number[] = [];
  const bg = slide.background as Background | null | undefined;
  if (bg && bg.kind === "picture") ids.push(bg.value.media);
  const sound = slide.transition?.sound;
  if (sound && sound.kind === "play") ids.push(sound.value.media);
  ids.push(...shapesMediaIds(slide.shapes));
  return ids;
}

export function shapesMediaIds(shapes: readonly Shape[] | undefined): number[] {
  const ids: number[] = [];
  for (const s of allShapes(shapes)) {
    if (s.kind.kind === "picture") ids.push(s.kind.value.media);
    else if (s.kind.kind === "media") {
      ids.push(s.kind.value.media);
      if (present(s.kind.value.poster)) ids.push(s.kind.value.poster);
    }
  }
  return ids;
}

export function designMediaIds(master: SlideMaster | undefined, layouts: readonly Layout[] | undefined): number[] {
  const ids: number[] = [];
  const bg = (b: Background | null | undefined) => {
    if (b && b.kind === "picture") ids.push(b.value.media);
  };
  if (master) {
    bg(master.background);
    ids.push(...shapesMediaIds(master.shapes));
  }
  for (const l of layouts ?? []) {
    bg(l.background);
    ids.push(...shapesMediaIds(l.shapes));
  }
  return ids;
}

export interface Applied {
  readonly state: Partial<EditorState>;
  readonly idMap: IdMap;
  /** Media ids the patch names, in order, each once. */
  readonly mediaIds: number[];
}

/** The layout a master-view target edits, matched by its reference's JSON text. */
export function targetLayout(pres: Presentation, target: MasterViewTarget): Layout | undefined {
  const layouts =
    (target.design === null || target.design === undefined
      ? pres.layouts
      : (pres.designs ?? []).find((d: Design) => d.id === target.design)?.layouts) ?? [];
  const same = JSON.stringify(target.layout);
  return layouts.find((l: Layout) => JSON.stringify(l.kind) === same || JSON.stringify({ kind: l.kind, name: l.name }) === same);
}

/** The target kept, or the master when its layout is gone. */
function findTarget(pres: Presentation, target: MasterViewTarget): MasterViewTarget {
  if (target.kind === "master") return target;
  return targetLayout(pres, target) ? target : { kind: "master" };
}

/**
 * A changed slide that keeps the page's objects of the shapes whose content
 * did not change, so that what is drawn from them (scene nodes, bitmaps)
 * is kept too; a changed shape keeps the page's objects of its parts that
 * did not change (a moved shape its kind and text, its fill and line). A
 * slide that keeps every shape keeps its shape list, and one whose other
 * fields are alike as well is the page's slide itself.
 */
function sharingShapes(old: Slide, changed: Slide): Slide {
  const before = new Map((old.shapes ?? []).map((s) => [s.id, s]));
  let shapes = changed.shapes;
  if (before.size > 0 && changed.shapes) {
    let kept = 0;
    const shared = changed.shapes.map((s) => {
      const o = before.get(s.id);
      const part = o ? sharingParts(o, s) : s;
      if (part !== s) kept++;
      return part;
    });
    shapes = kept === 0 ? changed.shapes : sameItems(old.shapes ?? [], shared) ? old.shapes : shared;
  }
  // Its shapes kept (or none on either side), the slide is the page's when
  // its other fields are alike too.
  const keptShapes = shapes === old.shapes || (shapes?.length === 0 && (old.shapes ?? []).length === 0);
  if (keptShapes && equalContent(old, { ...changed, shapes: old.shapes })) return old;
  return shapes === changed.shapes ? changed : { ...changed, shapes };
}

/** Whether two lists hold the same objects in the same order. */
function sameItems<T>(a: readonly T[], b: readonly T[]): boolean {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
  return true;
}

/** `next`, or `old` when it holds the same numbers in the same order. */
function keptIds(old: readonly number[], next: readonly number[]): readonly number[] {
  return sameItems(old, next) ? old : next;
}

/** `next` with each field whose content is unchanged taken from `old`; `old` itself when nothing changed. */
function sharingParts<T extends object>(old: T, next: T): T {
  if (equalContent(old, next)) return old;
  const a = old as Record<string, unknown>, b = next as Record<string, unknown>;
  const out: Record<string, unknown> = {};
  let same = 0;
  for (const k in b) {
    const v = b[k];
    if (v !== undefined && Object.hasOwn(a, k) && equalContent(a[k], v)) { out[k] = a[k]; same++; }
    else out[k] = v;
  }
  return same === 0 ? next : (out as T);
}

/** Whether `slides` are the slides `order` names, in that order. */
function inOrder(slides: readonly Slide[], order: readonly number[]): boolean {
  if (slides.length !== order.length) return false;
  for (let i = 0; i < order.length; i++) if (slides[i].id !== order[i]) return false;
  return true;
}

/** The new state parts after the envelope, or null when it is older than what is held. */
export function applyEnvelope(
  state: EditorState,
  envelope: Envelope,
  designShapes?: (pres: Presentation, target: MasterViewTarget) => readonly Shape[],
): Applied | null {
  const old = state.pres;
  if (!old || envelope.revision < state.revision) return null;
  const patch = envelope.patch;
  const idMap = new Map<number, number>((patch.idMap ?? []).map(([from, to]) => [from, to]));
  const map = (id: number) => idMap.get(id) ?? id;

  // The slides: one walk over the deck, whatever the patch holds.
  const deleted = new Set(patch.deletedSlides ?? []);
  let slides: Slide[] = deleted.size === 0 ? old.slides.slice() : old.slides.filter((s) => !deleted.has(s.id));
  const changedSlides = (patch.slides ?? []);
  if (changedSlides.length > 0) {
    const at = new Map<number, number>();
    slides.forEach((s, i) => at.set(s.id, i));
    for (const changed of changedSlides) {
      const i = at.get(changed.id);
      if (i !== undefined) slides[i] = sharingShapes(slides[i], changed);
      else at.set(changed.id, slides.push(changed) - 1);
    }
  }
  if (present(patch.slidesOrder) && !inOrder(slides, patch.slidesOrder)) {
    const byId = new Map(slides.map((s) => [s.id, s]));
    slides = patch.slidesOrder.map((id) => byId.get(id)).filter(present);
  }
  if (sameItems(old.slides, slides)) slides = old.slides;
  // The parts the patch sends whole replace the page's only when their content changed.
  const replaced: Record<string, unknown> = {};
  let changedParts = slides !== old.slides;
  if (present(patch.slideSize) && !equalContent(old.slideSize, patch.slideSize)) { replaced.slideSize = patch.slideSize; changedParts = true; }
  for (const key of REPLACED) {
    if (present(patch[key]) && !equalContent(old[key], patch[key])) { replaced[key] = patch[key]; changedParts = true; }
  }
  const pres: Presentation = changedParts ? { ...old, ...replaced, slides } : old;

  // The current slide.
  let current: number | null = state.current === null ? null : map(state.current);
  if (current === null || !slides.some((s) => s.id === current)) {
    const former = old.slides.findIndex((s) => s.id === state.current);
    const index = Math.min(Math.max(former, 0), slides.length - 1);
    current = slides.length > 0 ? slides[index].id : null;
  }

  // The slide or design part shown.
  let masterView = state.masterView;
  if (masterView && present(patch.layouts)) masterView = findTarget(pres, masterView);
  const masterLevel = masterView === state.masterView ? state.masterLevel : null;
  const visible = current === null ? undefined : slides.find((s) => s.id === current);
  const visibleShapes = masterView
    ? designShapes
      ? designShapes(pres, masterView)
      : masterView.kind === "master"
      ? pres.master?.shapes
      : targetLayout(pres, masterView)?.shapes
    : visible?.shapes;
  const shapeById = new Map<number, Shape>();
  for (const s of allShapes(visibleShapes)) shapeById.set(s.id, s);
  if (masterView && designShapes && state.masterView) {
    // Design shape ids number the placeholders: an id now standing for another placeholder is not the one selected.
    const before = new Map(designShapes(old, state.masterView).map((s) => [s.id, s]));
    for (const [id, s] of shapeById) {
      const was = before.get(id);
      if (!was || was.placeholder !== s.placeholder || (was.placeholderIdx ?? null) !== (s.placeholderIdx ?? null) || masterView !== state.masterView) shapeById.delete(id);
    }
  }

  const selection = keptIds(state.selection, state.selection.map(map).filter((id) => shapeById.has(id)));

  let editing = state.editing;
  if (editing) {
    const shape = shapeById.get(map(editing.shape));
    if (!shape) editing = null;
    else {
      if (editing.shape !== shape.id) editing = { ...editing, shape: shape.id };
      let body = shape.kind.kind === "auto" ? shape.kind.value.text : undefined;
      if (editing.cell) {
        const cell =
          shape.kind.kind === "table" ? shape.kind.value.cells[editing.cell.row]?.[editing.cell.col] : undefined;
        if (!cell || cell.covered) editing = null;
        else body = cell.text;
      }
      if (editing && editing.body !== undefined && editing.text !== undefined && editTextOf(body) === editing.text) editing = { ...editing, body: undefined };
    }
  }

  let cellSel = state.cellSel;
  if (cellSel) {
    const id = map(cellSel.shape);
    const shape = shapeById.get(id);
    const table = shape?.kind.kind === "table" ? shape.kind.value : undefined;
    cellSel =
      selection.length === 1 && selection[0] === id && table && rangeFits(table, cellSel.range)
        ? cellSel.shape === id ? cellSel : { ...cellSel, shape: id }
        : null;
  }

  let animSelection = state.animSelection === null ? null : map(state.animSelection);
  if (animSelection !== null && !(visible?.animations ?? []).some((a) => a.id === animSelection)) animSelection = null;

  const crop = state.crop !== null && shapeById.has(map(state.crop)) ? map(state.crop) : null;

  let slideSel: readonly number[] = state.slideSel.map(map).filter((id) => slides.some((s) => s.id === id));
  if (current !== null && !slideSel.includes(current)) slideSel = [current];
  slideSel = keptIds(state.slideSel, slideSel);

  // Media the patch names.
  const named: number[] = [];
  for (const s of (patch.slides ?? [])) named.push(...slideMediaIds(s));
  named.push(...designMediaIds(patch.master as SlideMaster | undefined, patch.layouts as Layout[] | undefined));
  for (const d of (patch.designs ?? [])) named.push(...designMediaIds(d.master, d.layouts));

  return {
    state: {
      pres,
      current,
      masterView,
      masterLevel,
      selection,
      editing,
      cellSel,
      animSelection,
      crop,
      cropDraft: crop === null ? null : state.cropDraft,
      slideSel,
      revision: envelope.revision,
      canUndo: envelope.canUndo,
      canRedo: envelope.canRedo,
      dirty: envelope.dirty,
      info: present(patch.info) ? patch.info : state.info,
    },
    idMap,
    mediaIds: [...new Set(named)],
  };
}
