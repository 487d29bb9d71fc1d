// The shapes a Konva node on the stage belongs to.
import type Konva from "konva";

/** The leaf and top shape ids under a node, walking up through its parents. */
export function hitShapes(node: Konva.Node | null): { leaf: number | null; top: number | null } {
  let leaf: number | null = null;
  let top: number | null = null;
  for (let n: Konva.Node | null = node; n; n = n.getParent()) {
    const id = n.getAttr("shapeId") as number | undefined;
    if (typeof id === "number") {
      if (leaf === null) leaf = id;
      if (n.hasName("shape")) top = id;
    }
  }
  return { leaf, top };
}

export function within(node: Konva.Node | null, ancestor: Konva.Node | null): boolean {
  for (let n = node; n; n = n.getParent()) if (n === ancestor) return true;
  return false;
}
