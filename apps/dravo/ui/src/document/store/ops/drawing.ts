// Drawing shapes: the armed tool, the recent shapes, inserting a gallery
// choice and the geometry and style of the selected shapes.
import { Cmd, type Fill, type Line, type PresetName, type Shape, type Transform } from "../../../platform/model/generated";
import { centredFrame, connectorEnds, frameFromEnds } from "../../../render/geometry/frames";
import { defaultToolFrame, newShapeRecord, recentShapesAfterUse, TEXT_BOX_HEIGHT, toolInsertKind } from "../../../render/geometry/insertion";
import { STORAGE_KEYS } from "../../../platform/settings/names";
import type { StoreCore } from "../store_core";
import { currentSlide, realId, runAfterEdit, selectedShapes } from "./context";
import { EMU_PER_PT, EMU_PER_PX } from "../../../render/geometry/units";

export async function setDrawMode(store: StoreCore, choice: string | null): Promise<void> {
  if (choice !== null) await store.finishTextEdit();
  store.set({ drawMode: choice });
}

/** Records a use of a gallery choice: first in the recent list, which is stored; drawing disarmed. */
export function useShape(store: StoreCore, choice: string): void {
  const recentShapes = recentShapesAfterUse(store.getState().recentShapes, choice);
  store.settings?.set(STORAGE_KEYS.recentShapes, JSON.stringify(recentShapes));
  store.set({ recentShapes, drawMode: null });
}

/** Inserts a choice at `box` or at its default size centred on the slide, and selects it. */
export async function insertChoice(store: StoreCore, choice: string, box?: Transform, keepHeight = false): Promise<number | null> {
  const kind = toolInsertKind(choice);
  const slide = currentSlide(store);
  const size = store.getState().pres?.slideSize;
  if (!kind || !slide || !size) return null;
  let frame: Transform;
  if (box) {
    frame = { ...box, x: Math.round(box.x), y: Math.round(box.y), w: Math.round(box.w), h: Math.round(box.h) };
    if (keepHeight && kind.kind === "textBox") frame = { ...frame, h: TEXT_BOX_HEIGHT };
  } else {
    const d = defaultToolFrame(kind, 0, 0);
    frame = clearOfEqual(centredFrame(size, d.w, d.h), slide.shapes ?? []);
  }
  const temp = store.nextTempId();
  const shape = newShapeRecord(kind, frame, temp);
  const id = await addOne(store, slide.id, shape);
  if (id === null) return null;
  // eslint-disable-next-line react-hooks/rules-of-hooks -- records a use of the shape; not a React hook
  useShape(store, choice);
  store.set({ selection: [id], editing: kind.kind === "textBox" ? { shape: id } : null });
  return id;
}

/** Steps a frame 20 px right and down while a shape of the slide already sits at its place, so repeated inserts do not hide each other. */
function clearOfEqual(frame: Transform, shapes: readonly Shape[]): Transform {
  const taken = new Set(shapes.map((s) => `${s.transform.x},${s.transform.y}`));
  let f = frame;
  for (let i = 0; i < shapes.length && taken.has(`${f.x},${f.y}`); i++) f = { ...f, x: f.x + INSERT_STEP, y: f.y + INSERT_STEP };
  return f;
}
const INSERT_STEP = 20 * EMU_PER_PX;

async function addOne(store: StoreCore, slide: number, shape: Shape): Promise<number | null> {
  const r = await runAfterEdit(store, Cmd.addShape({ slide, shape }));
  return r ? realId(r, shape.id) : null;
}

/** Adds a shape the stage drew (a connector or a freeform), records the use and selects it. */
export async function insertDrawn(store: StoreCore, choice: string, shape: Shape): Promise<number | null> {
  const slide = currentSlide(store);
  if (!slide) return null;
  const id = await addOne(store, slide.id, { ...shape, id: store.nextTempId() });
  if (id === null) return null;
  // eslint-disable-next-line react-hooks/rules-of-hooks -- records a use of the shape; not a React hook
  useShape(store, choice);
  store.set({ selection: [id] });
  return id;
}

export const insertConnector = insertDrawn;
export const insertFreeform = insertDrawn;

const autoshapes = (store: StoreCore) => selectedShapes(store).filter((s) => s.kind.kind === "auto");

/** `geometry`: a preset name, as the shape gallery offers them. */
export async function changeShape(store: StoreCore, geometry: string): Promise<void> {
  const shapes = autoshapes(store).map((s) => s.id);
  if (shapes.length === 0) return;
  await store.run(Cmd.setGeometry({ shapes, geometry: geometry as PresetName }));
}

export async function setAdjust(store: StoreCore, id: number, adjust: Record<string, number>): Promise<void> {
  await store.run(Cmd.setGeometry({ shapes: [id], adjust }));
}

const NO_FILL: Fill = { kind: "none" };
const solid = (value: unknown): Fill => ({ kind: "solid", value }) as Fill;
const accentColor = (accent: string, tint = 0) => ({ kind: "theme", value: { slot: accent, tint } });

export async function applyShapeStyle(store: StoreCore, style: { kind: "fill" | "light" | "outline"; accent: string }): Promise<void> {
  const shapes = selectedShapes(store).map((s) => s.id);
  if (shapes.length === 0) return;
  const line = (width: number, tint = 0): Line => ({ fill: solid(accentColor(style.accent, tint)), width, dash: "solid" });
  const fields =
    style.kind === "fill"
      ? { fill: solid(accentColor(style.accent)), line: line(EMU_PER_PT, -0.25) }
      : style.kind === "light"
        ? { fill: solid(accentColor(style.accent, 0.8)), line: line(EMU_PER_PT) }
        : { fill: NO_FILL, line: line(19050) };
  await store.run(Cmd.setShapeStyle({ shapes, ...fields }));
}

export async function setFill(store: StoreCore, color: unknown | null): Promise<void> {
  const shapes = selectedShapes(store).map((s) => s.id);
  if (shapes.length === 0) return;
  await store.run(Cmd.setShapeStyle({ shapes, fill: color === null ? { kind: "none" } : solid(color) }));
}

export async function setLine(store: StoreCore, color: unknown | null): Promise<void> {
  const sel = selectedShapes(store);
  if (sel.length === 0) return;
  const first = sel[0].line;
  const line: Line =
    color === null
      ? { fill: NO_FILL, width: first?.width || EMU_PER_PT, dash: first?.dash ?? "solid" }
      : { fill: solid(color), width: first?.width || EMU_PER_PT, dash: first?.dash ?? "solid" };
  await store.run(Cmd.setShapeStyle({ shapes: sel.map((s) => s.id), line }));
}

/** Reads the stored recent shapes into the state, unknown choices dropped. */
export function loadRecentShapes(store: StoreCore): void {
  const list = store.settings?.recentShapes((id) => toolInsertKind(id) !== null) ?? [];
  store.set({ recentShapes: list });
}

/**
 * Moves one end of the selected connector to a slide point (EMU), attached
 * to a shape's site or free: the new frame in whole EMU and the end's
 * attachment, as one step.
 */
export async function moveConnectorEnd(
  store: StoreCore,
  id: number,
  end: "start" | "end",
  at: { x: number; y: number },
  attach: { shape: number; site: number } | null,
): Promise<void> {
  const shape = currentSlide(store)?.shapes?.find((s) => s.id === id);
  if (!shape || shape.kind.kind !== "connector") return;
  const ends = connectorEnds(shape.transform);
  const start = end === "start" ? at : ends.start;
  const finish = end === "end" ? at : ends.end;
  const frame = frameFromEnds(start, finish);
  const transform = { ...frame, x: Math.round(frame.x), y: Math.round(frame.y), w: Math.round(frame.w), h: Math.round(frame.h) };
  const steps = [Cmd.setTransform({ shapes: [[id, transform]] }), Cmd.setConnector({ shape: id, patch: { [end]: attach } })];
  await store.run(Cmd.compound({ commands: steps }));
}
