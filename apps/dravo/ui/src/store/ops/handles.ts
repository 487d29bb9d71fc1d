// Adjust handles of the single selected shape: which exist, the keyboard
// focus stepping through them, and moving the focused one by the arrows.
import { handleSlidePosition, adjustFromSlidePoint, type AdjustValues } from "../../geometry/handles";
import { defaultAdjustOf } from "../../geometry/insertion";
import type { AdjustHandle, ShapePathAnswer } from "../../geometry/shape_path";
import type { Shape } from "../../model/generated";
import type { EditorStore } from "../editor_store";
import { shapeQueryOf } from "../shape_paths";
import { command, EMU_PER_PX, selectedShapes } from "./context";
import { setAdjust } from "./drawing";

/** The preset's defaults overlaid with the shape's own values. */
export function adjustEnvironment(shape: Shape): AdjustValues {
  if (shape.kind.kind !== "auto") return {};
  const g = shape.kind.value.geometry;
  return { ...(typeof g === "string" ? defaultAdjustOf(g) : {}), ...(shape.kind.value.adjust ?? {}) };
}

/** The handles the core reported for the shape's outline; none while it has not arrived. */
export function shapeHandles(store: EditorStore, shape: Shape): AdjustHandle[] {
  const q = shapeQueryOf(shape);
  const a = q ? (store.shapePaths?.peek(q) as ShapePathAnswer | null | undefined) : null;
  return Array.isArray(a?.handles) ? a.handles : [];
}

/** The one selected auto shape whose handles the keyboard reaches, with them. */
function keyboardHandles(store: EditorStore): { shape: Shape; handles: AdjustHandle[] } | null {
  const s = store.getState();
  const sel = selectedShapes(store);
  if (sel.length !== 1 || s.editing || s.editPoints !== null) return null;
  const shape = sel[0];
  if (shape.kind.kind !== "auto") return null;
  const handles = shapeHandles(store, shape);
  return handles.length > 0 ? { shape, handles } : null;
}

/** Tab through the handles: from none to the first (or last), past either end to none. */
export function stepHandle(store: EditorStore, step: 1 | -1): boolean {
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
export async function nudgeHandle(store: EditorStore, dx: number, dy: number): Promise<boolean> {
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
export async function setConnectorAdjust(store: EditorStore, id: number, adjust: Record<string, number>): Promise<void> {
  await store.run(command("setConnector", { shape: id, patch: { adjust } }));
}
