// Adjust handles of the single selected shape: which exist, the keyboard
// focus stepping through them, and moving the focused one by the arrows.
import { Cmd, type Shape } from "../../../platform/model/generated";
import { handleSlidePosition, adjustFromSlidePoint, type AdjustValues } from "../../../render/geometry/handles";
import { defaultAdjustOf } from "../../../render/geometry/insertion";
import type { AdjustHandle, ShapePathAnswer } from "../../../render/geometry/shape_path";
import type { StoreCore } from "../store_core";
import { shapeQueryOf } from "../../../render/geometry/shape_path_cache";
import { currentSlide, selectedShapes } from "./context";
import { setAdjust } from "./drawing";
import { EMU_PER_PX } from "../../../render/geometry/units";

/** The preset's defaults overlaid with the shape's own values. */
export function adjustEnvironment(shape: Shape): AdjustValues {
  if (shape.kind.kind !== "auto") return {};
  const g = shape.kind.value.geometry;
  return { ...(typeof g === "string" ? defaultAdjustOf(g) : {}), ...(shape.kind.value.adjust ?? {}) };
}

/** The handles the core reported for the shape's outline; none while it has not arrived. */
export function shapeHandles(store: StoreCore, shape: Shape): AdjustHandle[] {
  const q = shapeQueryOf(shape);
  const a = q ? (store.shapePaths?.peek(q) as ShapePathAnswer | null | undefined) : null;
  return Array.isArray(a?.handles) ? a.handles : [];
}

/** The one selected auto shape whose handles the keyboard reaches, with them. */
function keyboardHandles(store: StoreCore): { shape: Shape; handles: AdjustHandle[] } | null {
  const s = store.getState();
  const sel = selectedShapes(store);
  if (sel.length !== 1 || s.editing || s.editPoints !== null) return null;
  const shape = sel[0];
  if (shape.kind.kind !== "auto") return null;
  const handles = shapeHandles(store, shape);
  return handles.length > 0 ? { shape, handles } : null;
}

/** Tab through the handles: from none to the first (or last), past either end to none. */
export function stepHandle(store: StoreCore, step: 1 | -1): boolean {
  const k = keyboardHandles(store);
  if (!k) return false;
  const now = store.getState().handleFocus;
  let next: number | null = now === null ? (step > 0 ? 0 : k.handles.length - 1) : now + step;
  if (next !== null && (next < 0 || next >= k.handles.length)) next = null;
  store.set({ handleFocus: next });
  return true;
}

/** The adjust values after moving handle `index` of the shape by (dx, dy) slide pixels on the slide. */
export function movedHandleAdjust(shape: Shape, handle: AdjustHandle, dx: number, dy: number): Record<string, number> {
  const env = adjustEnvironment(shape);
  const at = handleSlidePosition(handle, env, shape.transform, env);
  const moved = adjustFromSlidePoint(handle, { x: at.x + dx * EMU_PER_PX, y: at.y + dy * EMU_PER_PX }, shape.transform, env);
  const own = shape.kind.kind === "auto" ? (shape.kind.value.adjust ?? {}) : {};
  return { ...own, ...moved };
}

/** Moves the focused handle by slide pixels; answers whether a handle had the focus. */
export async function nudgeHandle(store: StoreCore, dx: number, dy: number): Promise<boolean> {
  const k = keyboardHandles(store);
  const i = store.getState().handleFocus;
  if (!k || i === null || !k.handles[i]) return false;
  const next = movedHandleAdjust(k.shape, k.handles[i], dx, dy);
  const env = adjustEnvironment(k.shape);
  if (Object.entries(next).every(([name, v]) => env[name] === v)) return true;
  await setAdjust(store, k.shape.id, next);
  return true;
}

/** A connector's adjust values (its bend). */
export async function setConnectorAdjust(store: StoreCore, id: number, adjust: Record<string, number>): Promise<void> {
  await store.run(Cmd.setConnector({ shape: id, patch: { adjust } }));
}

/**
 * Tab on the slide: through the selected shape's handles, then on to the next
 * (or previous) top-level shape of the slide. Nothing selected starts at the
 * first (or last) shape; past either end the selection is cleared and the
 * answer is false, so the focus moves on out of the slide.
 */
export function stepShapeOrHandle(store: StoreCore, step: 1 | -1): boolean {
  const s = store.getState();
  if (s.editing || s.editPoints !== null) return false;
  const k = keyboardHandles(store);
  if (k) {
    const now = s.handleFocus;
    const next = now === null ? (step > 0 ? 0 : k.handles.length - 1) : now + step;
    if (next >= 0 && next < k.handles.length) {
      store.set({ handleFocus: next });
      return true;
    }
  }
  const shapes = currentSlide(store)?.shapes ?? [];
  const sel = s.selection;
  const at = sel.length === 0 ? -1 : shapes.findIndex((x) => x.id === sel[step > 0 ? sel.length - 1 : 0]);
  const from = sel.length === 0 || at < 0 ? (step > 0 ? -1 : shapes.length) : at;
  const to = from + step;
  if (to < 0 || to >= shapes.length) {
    if (sel.length > 0) store.set({ selection: [], handleFocus: null });
    return false;
  }
  store.set({ selection: [shapes[to].id], handleFocus: null });
  return true;
}
