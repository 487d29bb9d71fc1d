// Selecting shapes and what acts on the selection: shortcuts, the clipboard,
// stacking, alignment, grouping, hiding, names, alternative text and moves.
import { Cmd, type AlignMode, type DistributeAxis, type DravoCommand, type Shape, type Transform } from "../../../platform/model/generated";
import { paintedAnimations } from "../../../render/effects/catalogue";
import type { StoreCore } from "../store_core";
import { nudgeHandle } from "./handles";
import { currentSlide, oneStep, realId, runAfterEdit, selectedShapes, shapeById } from "./context";
import { EMU_PER_PX } from "../../../render/geometry/units";

export type SelectMode = "replace" | "add" | "toggle";

export async function select(store: StoreCore, ids: readonly number[], mode: SelectMode = "replace"): Promise<void> {
  const s = store.getState();
  let next: number[];
  if (mode === "add") next = [...s.selection, ...ids.filter((id) => !s.selection.includes(id))];
  else if (mode === "toggle") next = [...s.selection.filter((id) => !ids.includes(id)), ...ids.filter((id) => !s.selection.includes(id))];
  else next = [...new Set(ids)];
  if (s.editing && !next.includes(s.editing.shape)) await store.finishTextEdit();
  const single = (list: readonly number[], id: number | null) => list.length === 1 && list[0] === id;
  const after = store.getState();
  const painted = s.painter && mode === "replace" && next.length > 0 && !next.includes(s.painter.source);
  store.set({
    selection: next,
    cellSel: after.cellSel && single(next, after.cellSel.shape) ? after.cellSel : null,
    editPoints: single(next, after.editPoints) ? after.editPoints : null,
    handleFocus: s.selection.length === 1 && single(next, s.selection[0]) ? after.handleFocus : null,
    animSelection: keptAnimation(store, next),
  });
  if (painted) await paintAnimations(store, s.painter.source, next, s.painter.sticky);
}

/** The selected animation while its shape's top-level shape stays selected. */
function keptAnimation(store: StoreCore, next: readonly number[]): number | null {
  const id = store.getState().animSelection;
  const slide = currentSlide(store);
  if (id === null || !slide) return null;
  const anim = (slide.animations ?? []).find((a) => a.id === id);
  if (!anim) return null;
  const top = topShapeOf(slide.shapes ?? [], (anim as { shape: number }).shape);
  return top !== null && next.includes(top) ? id : null;
}

/** The top-level shape holding `id` (itself when top-level). */
export function topShapeOf(shapes: readonly Shape[], id: number): number | null {
  const holds = (s: Shape): boolean => s.id === id || (s.kind.kind === "group" && s.kind.value.children.some(holds));
  return shapes.find(holds)?.id ?? null;
}

/** Whether a shape holds text that a build or an iteration could work on. */
function hasText(shape: Shape | null): boolean {
  if (shape?.kind.kind !== "auto") return false;
  return (shape.kind.value.text?.paragraphs ?? []).some((p) => (p.runs ?? []).some((r) => r.text.length > 0));
}

/** Gives the painted shapes the source shape's animations, one step. */
async function paintAnimations(store: StoreCore, source: number, targets: readonly number[], sticky: boolean): Promise<void> {
  const slide = currentSlide(store);
  if (!slide) return;
  const all = slide.animations ?? [];
  const commands: DravoCommand[] = [];
  for (const target of targets) {
    for (const a of all.filter((x) => x.shape === target)) commands.push(Cmd.removeAnimation({ id: a.id }));
    for (const animation of paintedAnimations(all, source, target, hasText(shapeById(store, target))))
      commands.push(Cmd.addAnimation({ slide: slide.id, animation, newId: store.nextTempId() }));
  }
  if (!sticky) store.set({ painter: null });
  await store.run(oneStep(commands));
}

export async function deleteSelection(store: StoreCore): Promise<boolean> {
  const ids = selectedShapes(store).map((s) => s.id);
  if (ids.length === 0) return false;
  const r = await runAfterEdit(store, Cmd.deleteShapes({ ids }));
  return r !== null;
}

export function copy(store: StoreCore): boolean {
  const s = store.getState();
  const shapes = selectedShapes(store);
  const slide = currentSlide(store);
  if (s.editing || shapes.length === 0 || !slide) return false;
  store.set({ clipboard: "shapes", clip: { kind: "shapes", slide: slide.id, shapes: structuredClone(shapes), pastes: 0 } });
  return true;
}

export function copySlides(store: StoreCore, ids: readonly number[]): void {
  if (ids.length === 0) return;
  store.set({ clipboard: "slides", clip: { kind: "slides", slides: [...ids] } });
}

export async function cut(store: StoreCore): Promise<boolean> {
  if (!copy(store)) return false;
  return deleteSelection(store);
}

const PASTE_OFFSET = 182880;

/** A top-level shape as a new one with temporary ids, moved by `offset`. */
function freshCopy(store: StoreCore, shape: Shape, offset: number): Shape {
  const renumber = (s: Shape): Shape => {
    const out: Shape = { ...s, id: store.nextTempId() };
    if (s.kind.kind === "group") out.kind = { kind: "group", value: { children: s.kind.value.children.map(renumber) } };
    return out;
  };
  const c = renumber(structuredClone(shape));
  c.transform = { ...c.transform, x: c.transform.x + offset, y: c.transform.y + offset };
  return c;
}

/** Adds copies of the shapes to the current slide and selects them; one step. */
async function addCopies(store: StoreCore, shapes: readonly Shape[], offset: number): Promise<boolean> {
  const slide = currentSlide(store);
  if (!slide || shapes.length === 0) return false;
  const copies = shapes.map((s) => freshCopy(store, s, offset));
  const r = await store.run(oneStep(copies.map((shape) => Cmd.addShape({ slide: slide.id, shape }))));
  if (!r) return false;
  store.set({ selection: copies.map((c) => realId(r, c.id)) });
  return true;
}

export async function paste(store: StoreCore): Promise<boolean> {
  const s = store.getState();
  const clip = s.clip;
  if (!clip || s.editing) return false;
  if (clip.kind === "slides") {
    const { pasteSlides } = await import("./slides");
    return (await pasteSlides(store, clip.slides)) !== null;
  }
  const onSource = s.current === clip.slide;
  const pastes = onSource ? clip.pastes + 1 : 0;
  const ok = await addCopies(store, clip.shapes, onSource ? pastes * PASTE_OFFSET : 0);
  if (ok && onSource) store.set({ clip: { ...clip, pastes } });
  return ok;
}

export async function duplicateSelection(store: StoreCore): Promise<boolean> {
  await store.finishTextEdit();
  return addCopies(store, selectedShapes(store), PASTE_OFFSET);
}

export type ZOp = "bringForward" | "bringToFront" | "sendBackward" | "sendToBack";

export async function zOrder(store: StoreCore, op: ZOp): Promise<boolean> {
  const shapes = selectedShapes(store).map((s) => s.id);
  if (shapes.length === 0) return false;
  return (await store.run(Cmd.zOrder({ shapes, op }))) !== null;
}

/** Moves one top-level shape to stacking index `index` (0 the bottom) by single steps; one step. */
export async function moveShapeToZ(store: StoreCore, id: number, index: number): Promise<void> {
  const list = currentSlide(store)?.shapes ?? [];
  const from = list.findIndex((s) => s.id === id);
  if (from < 0) return;
  const to = Math.max(0, Math.min(list.length - 1, Math.trunc(index)));
  const op = to > from ? "bringForward" : "sendBackward";
  await store.run(oneStep(Array.from({ length: Math.abs(to - from) }, () => Cmd.zOrder({ shapes: [id], op }))));
}

export function setAlignTo(store: StoreCore, target: "slide" | "selection"): void {
  store.set({ alignTo: target });
}

const ALIGN_MODES: readonly string[] = ["left", "centerH", "right", "top", "centerV", "bottom"] satisfies AlignMode[];
const isAlignMode = (mode: string): mode is AlignMode => ALIGN_MODES.includes(mode);

export async function align(store: StoreCore, mode: string): Promise<void> {
  const shapes = selectedShapes(store).map((s) => s.id);
  if (shapes.length === 0 || !isAlignMode(mode)) return;
  const to = shapes.length < 2 || store.getState().alignTo === "slide" ? "slide" : "selection";
  await store.run(Cmd.align({ shapes, mode, to }));
}

export async function distribute(store: StoreCore, axis: DistributeAxis): Promise<void> {
  const shapes = selectedShapes(store).map((s) => s.id);
  if (shapes.length < 3) return;
  await store.run(Cmd.distribute({ shapes, axis }));
}

export async function group(store: StoreCore): Promise<boolean> {
  const shapes = selectedShapes(store).map((s) => s.id);
  if (shapes.length < 2) return false;
  const newId = store.nextTempId();
  const r = await runAfterEdit(store, Cmd.group({ shapes, newId }));
  if (!r) return false;
  store.set({ selection: [realId(r, newId)] });
  return true;
}

export async function ungroup(store: StoreCore): Promise<boolean> {
  const groups = selectedShapes(store).filter((s) => s.kind.kind === "group");
  if (groups.length === 0) return false;
  const members = groups.flatMap((g) => (g.kind.kind === "group" ? g.kind.value.children.map((c) => c.id) : []));
  const r = await runAfterEdit(store, oneStep(groups.map((g) => Cmd.ungroup({ group: g.id }))));
  if (!r) return false;
  store.set({ selection: members, ungrouped: members });
  return true;
}

/** The last ungrouped members when two or more of them are still top-level shapes of the current slide. */
function regroupable(store: StoreCore): number[] {
  const ids = store.getState().ungrouped ?? [];
  const top = new Set((currentSlide(store)?.shapes ?? []).map((s) => s.id));
  const kept = ids.filter((id) => top.has(id));
  return kept.length >= 2 ? kept : [];
}

export function canRegroup(store: StoreCore): boolean {
  return regroupable(store).length > 0;
}

/** Groups the last ungrouped members again and selects the group. */
export async function regroup(store: StoreCore): Promise<boolean> {
  const shapes = regroupable(store);
  if (shapes.length === 0) return false;
  const newId = store.nextTempId();
  const r = await runAfterEdit(store, Cmd.group({ shapes, newId }));
  if (!r) return false;
  store.set({ selection: [realId(r, newId)], ungrouped: null });
  return true;
}

export async function setShapesHidden(store: StoreCore, ids: readonly number[], hidden: boolean): Promise<void> {
  const known = ids.filter((id) => shapeById(store, id) !== null);
  if (known.length === 0) return;
  if (hidden) store.set({ selection: store.getState().selection.filter((id) => !known.includes(id)) });
  await store.run(Cmd.setShapesHidden({ shapes: known, hidden }));
}

export async function setAllHidden(store: StoreCore, hidden: boolean): Promise<void> {
  const shapes = (currentSlide(store)?.shapes ?? []).filter((s) => (s.hidden === true) !== hidden).map((s) => s.id);
  if (shapes.length === 0) return;
  if (hidden) store.set({ selection: [] });
  await store.run(Cmd.setShapesHidden({ shapes, hidden }));
}

export async function renameShape(store: StoreCore, id: number, name: string): Promise<void> {
  const shape = shapeById(store, id);
  const trimmed = name.trim();
  if (!shape || trimmed === "" || trimmed === (shape.name ?? "")) return;
  await store.run(Cmd.setName({ shape: id, name: trimmed }));
}

export async function setAltText(store: StoreCore, id: number, text: string): Promise<void> {
  const shape = shapeById(store, id);
  if (!shape || (shape.alt ?? "") === text) return;
  await store.run(Cmd.setAltText({ shape: id, alt: text === "" ? null : text }));
}

export async function setTransforms(store: StoreCore, list: readonly (readonly [number, Transform])[]): Promise<void> {
  const known = list.filter(([id]) => shapeById(store, id) !== null);
  if (known.length === 0) return;
  await store.run(Cmd.setTransform({ shapes: known.map(([id, t]) => [id, t]) }));
}

/** The offset to the next grid line in a direction (−1, 0, 1) from an edge. */
export function gridNudgeOffset(edge: number, direction: number, grid: number): number {
  if (direction === 0) return 0;
  const next = direction > 0 ? Math.floor(edge / grid + 0.000001) * grid + grid : Math.ceil(edge / grid - 0.000001) * grid - grid;
  return next - edge;
}

/** The document's grid step when snapping to it; a step below one EMU is no grid. */
function snapGrid(store: StoreCore): number | null {
  const view = store.getState().pres?.view;
  if (!view?.snapToGrid) return null;
  const grid = view.gridSpacing ?? 76200;
  return grid >= 1 ? grid : null;
}

/** Moves the selection by pixels, or to the next grid line when snapping; one setTransform. */
export async function nudge(store: StoreCore, dx: number, dy: number, opts: { fine?: boolean; shift?: boolean } = {}): Promise<boolean> {
  if (store.getState().handleFocus !== null && (await nudgeHandle(store, dx, dy))) return true;
  let moved = false;
  const result = await store.runFrom(() => {
    const shapes = selectedShapes(store);
    if (shapes.length === 0) return null;
    let ox = Math.round(dx * EMU_PER_PX);
    let oy = Math.round(dy * EMU_PER_PX);
    const grid = !opts.fine && !opts.shift ? snapGrid(store) : null;
    if (grid !== null) {
      const left = Math.min(...shapes.map((s) => s.transform.x));
      const top = Math.min(...shapes.map((s) => s.transform.y));
      ox = Math.round(gridNudgeOffset(left, Math.sign(dx), grid));
      oy = Math.round(gridNudgeOffset(top, Math.sign(dy), grid));
    }
    if (ox === 0 && oy === 0) return null;
    moved = true;
    return Cmd.setTransform({ shapes: shapes.map((s) => [s.id, { ...s.transform, x: s.transform.x + ox, y: s.transform.y + oy }]) });
  });
  return moved && result !== null;
}

export async function rotateOrFlip(store: StoreCore, op: "right" | "left" | "flipH" | "flipV"): Promise<void> {
  await store.runFrom(() => {
    const shapes = selectedShapes(store);
    if (shapes.length === 0) return null;
    const turned = shapes.map((s): [number, Transform] => {
      const t = { ...s.transform };
      if (op === "right" || op === "left") t.rotationDeg = ((((t.rotationDeg ?? 0) + (op === "right" ? 90 : -90)) % 360) + 360) % 360;
      else if (op === "flipH") t.flipH = !t.flipH;
      else t.flipV = !t.flipV;
      return [s.id, t];
    });
    return Cmd.setTransform({ shapes: turned });
  });
}

export function aspectLocked(shape: Shape): boolean {
  return shape.lockAspect === true;
}

export async function setAspectLocked(store: StoreCore, ids: readonly number[], locked: boolean): Promise<void> {
  if (ids.length === 0) return;
  await store.run(Cmd.setLockAspect({ shapes: [...ids], locked }));
}

/** Selects every shape of the current slide. */
export async function selectAll(store: StoreCore): Promise<boolean> {
  await select(store, (currentSlide(store)?.shapes ?? []).map((x) => x.id));
  return true;
}

/** Leaves the innermost mode first: drawing a path, the painter, a drawing tool, a focused handle, point editing; then the selection. */
export async function deselect(store: StoreCore): Promise<boolean> {
  const s = store.getState();
  if (s.pathDraw) store.set({ pathDraw: false });
  else if (s.painter) store.set({ painter: null });
  else if (s.drawMode !== null) store.set({ drawMode: null });
  else if (s.handleFocus !== null) store.set({ handleFocus: null });
  else if (s.editPoints !== null) store.set({ editPoints: null });
  else await select(store, []);
  return true;
}
