// Colours inherited under another colour map. The reader resolves tx1, bg1,
// tx2 and bg2 through the map in force for the part it reads, so what a
// master holds (its text styles, placeholders, shapes and background) names
// the slots of the master's map. A slide whose layout overrides the map
// draws those colours through the layout's map: each slot stands for the
// name the master's map gives it (tx1 first, then bg1, tx2, bg2, as the
// writer names them) and takes that name's slot in the layout's map.
import type { ColorMap, ThemeColorSlot } from "../../platform/model/generated";

export type SlotMap = Readonly<Partial<Record<ThemeColorSlot, ThemeColorSlot>>>;

const NAMES = ["tx1", "bg1", "tx2", "bg2"] as const;

/** What each slot of `from` becomes under `to`; null when no colour changes. */
export function slotMapOf(from: ColorMap | undefined, to: ColorMap | null | undefined): SlotMap | null {
  if (!from || !to) return null;
  const out: Partial<Record<ThemeColorSlot, ThemeColorSlot>> = {};
  let changes = false;
  for (const name of NAMES) {
    const slot = from[name];
    if (slot in out) continue;
    out[slot] = to[name];
    if (to[name] !== slot) changes = true;
  }
  return changes ? out : null;
}

/** The key of a slot map among the others of one object. */
export function slotMapKey(m: SlotMap): string {
  return Object.entries(m).map(([k, v]) => `${k}>${v}`).join(",");
}

function isSlot(m: SlotMap, v: unknown): v is ThemeColorSlot {
  return typeof v === "string" && Object.prototype.hasOwnProperty.call(m, v);
}

/**
 * The value with every theme colour (and every style colour naming a
 * scheme slot) taken through the map; parts with nothing to change are the
 * same objects, and so is the whole when nothing changes.
 */
export function mapColours<T>(value: T, m: SlotMap): T {
  if (Array.isArray(value)) {
    let out: unknown[] | null = null;
    value.forEach((x, i) => {
      const y = mapColours(x, m);
      if (y !== x) (out ??= [...value])[i] = y;
    });
    return (out ?? value) as T;
  }
  if (!value || typeof value !== "object") return value;
  const o = value as Record<string, unknown>;
  if (o.kind === "theme" && o.value && typeof o.value === "object") {
    const v = o.value as { slot?: unknown };
    return (isSlot(m, v.slot) && m[v.slot] !== v.slot ? { ...o, value: { ...v, slot: m[v.slot] } } : value) as T;
  }
  if (o.kind === "scheme" && isSlot(m, o.value)) return (m[o.value] !== o.value ? { ...o, value: m[o.value] } : value) as T;
  let out: Record<string, unknown> | null = null;
  for (const k in o) {
    const x = o[k];
    const y = mapColours(x, m);
    if (y !== x) (out ??= { ...o })[k] = y;
  }
  return (out ?? value) as T;
}

/** `mapColours` kept per object and map, so that a value maps to the same object each time. */
export class MappedColours {
  private readonly kept = new WeakMap<object, Map<string, unknown>>();

  of<T extends object>(value: T, m: SlotMap): T {
    const key = slotMapKey(m);
    let byMap = this.kept.get(value);
    if (!byMap) { byMap = new Map(); this.kept.set(value, byMap); }
    let out = byMap.get(key) as T | undefined;
    if (!out) { out = mapColours(value, m); byMap.set(key, out); }
    return out;
  }
}
