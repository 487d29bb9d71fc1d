// The scene's node descriptor, the units it is drawn in, and the small
// caches that keep a node per model object for the scenes drawing it.

export const NO_FILL = "rgba(0,0,0,0)";

export interface SceneNode {
  type: "Group" | "Rect" | "Ellipse" | "Path" | "Line" | "Text" | "Image" | "Chart";
  attrs: Record<string, unknown>;
  children?: SceneNode[];
}

// The scenes that draw the same slide at once (the stage, the slide's
// thumbnail, a notes page) are built with different settings: each object
// keeps the entries of a few of them, so that they do not push each other's out.
const KEPT_PER_OBJECT = 4;

export function kept<K extends object, E>(cache: WeakMap<K, E[]>, k: K, fits: (e: E) => boolean): E | undefined {
  return cache.get(k)?.find(fits);
}

export function keep<K extends object, E>(cache: WeakMap<K, E[]>, k: K, entry: E, same: (e: E) => boolean): void {
  const list = (cache.get(k) ?? []).filter((e) => !same(e));
  list.unshift(entry);
  if (list.length > KEPT_PER_OBJECT) list.length = KEPT_PER_OBJECT;
  cache.set(k, list);
}
