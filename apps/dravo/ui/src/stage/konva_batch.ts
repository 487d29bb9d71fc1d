// Konva brings a transformer up to date each time one of its nodes moves or
// changes parent; moving n selected nodes one by one then measures all n
// nodes n times. Konva gathers those updates inside its own update batch
// and runs each once at the end: `batchedUpdates` runs a function inside
// one (or plainly, on a Konva without it).
import Konva from "konva";
import { konvaInternals } from "../model/unchecked";

type Batching = { _updateBatch?: <T>(fn: () => T) => T };

export function batchedUpdates<T>(fn: () => T): T {
  const node = konvaInternals<Batching>(Konva.Node);
  return typeof node._updateBatch === "function" ? node._updateBatch(fn) : fn();
}
