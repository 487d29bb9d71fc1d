// Edit-points mode of the single selected shape and storing its edited
// outline, and the crop of a picture edited on the stage.
import { Cmd, type Crop, type PathCmd, type Transform } from "../../../platform/model/generated";
import { editablePath, refitEditedPath } from "../../../render/geometry/point_edit";
import type { StoreCore } from "../store_core";
import { currentSlide, selectedShapes, shapeById } from "./context";

/** Enters edit-points mode for the one selected shape whose outline is one simple path; false leaves it. */
export async function setEditPoints(store: StoreCore, on: boolean): Promise<boolean> {
  if (!on) {
    if (store.getState().editPoints !== null) store.set({ editPoints: null });
    return true;
  }
  const sel = selectedShapes(store);
  const cache = store.shapePaths;
  if (sel.length !== 1 || !cache || !editablePath(sel[0], cache)) return false;
  await store.finishTextEdit();
  store.set({ editPoints: sel[0].id, editing: null, handleFocus: null });
  return true;
}

/** The shape's outline as edited: its custom geometry and a frame around it, one step. */
export async function applyEditPoints(store: StoreCore, id: number, commands: readonly PathCmd[], fill: boolean): Promise<void> {
  const shape = shapeById(store, id);
  if (!shape) return;
  const { frame, path } = refitEditedPath(shape.transform, commands, fill);
  const rounded = { ...path, commands: path.commands.map(roundCommand) };
  await store.run(Cmd.compound({
    commands: [
      Cmd.setGeometry({ shapes: [id], geometry: { custom: { paths: [rounded] } } }),
      Cmd.setTransform({ shapes: [[id, frame]] }),
    ],
  }));
}

function roundCommand(c: PathCmd): PathCmd {
  const out: Record<string, unknown> = { ...c };
  for (const k of ["x", "y", "x1", "y1", "x2", "y2"]) if (typeof out[k] === "number") out[k] = Math.round(out[k]);
  return out as PathCmd;
}

const fullCrop = (c: Crop | undefined): Required<Crop> => ({ left: c?.left ?? 0, top: c?.top ?? 0, right: c?.right ?? 0, bottom: c?.bottom ?? 0 });

/** Starts cropping the one selected picture. */
export function startCrop(store: StoreCore): boolean {
  const sel = selectedShapes(store);
  const pic = sel.length === 1 && sel[0].kind.kind === "picture" ? sel[0] : null;
  if (!pic || pic.kind.kind !== "picture") return false;
  store.set({ crop: pic.id, cropDraft: { crop: fullCrop(pic.kind.value.props?.crop), box: { ...pic.transform } }, drawMode: null });
  return true;
}

export function updateCrop(store: StoreCore, crop: Required<Crop>, box: Transform): void {
  if (store.getState().crop === null) return;
  store.set({ cropDraft: { crop, box } });
}

export function cancelCrop(store: StoreCore): void {
  store.set({ crop: null, cropDraft: null });
}

/** Keeps the crop: one cropPicture, nothing when crop and frame are as stored. */
export async function commitCrop(store: StoreCore): Promise<void> {
  const { crop: id, cropDraft } = store.getState();
  store.set({ crop: null, cropDraft: null });
  if (id === null || !cropDraft) return;
  const pic = currentSlide(store)?.shapes?.find((s) => s.id === id);
  if (!pic || pic.kind.kind !== "picture") return;
  const same = JSON.stringify(fullCrop(pic.kind.value.props?.crop)) === JSON.stringify(cropDraft.crop)
    && JSON.stringify(pic.transform) === JSON.stringify(cropDraft.box);
  if (same) return;
  await store.run(Cmd.cropPicture({ shape: id, crop: cropDraft.crop, transform: cropDraft.box }));
}
