// Opening the text edit: on a shape with the caret at the end of its text,
// on a table at its first cell.
import type { StoreCore } from "../store_core";
import { editTextOf } from "../edit_text";
import { topShapeOf } from "./arrange";
import { currentSlide, shapeById } from "./context";
import { startCellEdit } from "./tables";

/** Opens the text of a shape: a table at its first cell, an autoshape other than a line with the caret at the end. */
export async function startEdit(store: StoreCore, id: number): Promise<void> {
  const open = store.getState().editing;
  // The text of this shape is open already: its typing stays.
  if (open && open.shape === id && !open.cell) return;
  if (open) await store.finishTextEdit();
  // A commit still on its way (a blur's) comes in first, so that the text opened is the committed one.
  await store.enqueue(async () => undefined);
  const s = shapeById(store, id);
  const slide = currentSlide(store);
  if (!s || !slide) return;
  const top = topShapeOf(slide.shapes ?? [], id) ?? id;
  if (s.kind.kind === "table") {
    await startCellEdit(store, id, 0, 0, "end");
    return;
  }
  if (s.kind.kind !== "auto" || s.kind.value.geometry === "line") return;
  const text = editTextOf(s.kind.value.text);
  store.set({ selection: [top], editing: { shape: id, text, start: text.length, end: text.length } });
}

/** Opens the text of the one selected shape; false unless exactly one is selected. */
export async function editSelection(store: StoreCore): Promise<boolean> {
  const s = store.getState();
  if (s.selection.length !== 1) return false;
  await startEdit(store, s.selection[0]);
  return true;
}
