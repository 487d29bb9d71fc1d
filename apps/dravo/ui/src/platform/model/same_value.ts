// Comparing model values by content: JSON text with sorted keys, so records
// built in another key order (by the page or read from the core) are equal.

export function sortedJson(v: unknown): string {
  if (Array.isArray(v)) return `[${v.map(sortedJson).join(",")}]`;
  if (v && typeof v === "object") {
    const o = v as Record<string, unknown>;
    const keys = Object.keys(o).filter((k) => o[k] !== undefined).sort();
    return `{${keys.map((k) => `${JSON.stringify(k)}:${sortedJson(o[k])}`).join(",")}}`;
  }
  return JSON.stringify(v ?? null);
}

/** Whether two values hold the same content; absent and null are alike. */
export const sameValue = (a: unknown, b: unknown): boolean => sortedJson(a) === sortedJson(b);

/**
 * Whether two values read from JSON hold the same content, key order aside
 * (absent and undefined are alike). Values nested deeper than `depth` count
 * as different, which only costs a reuse.
 */
export function equalContent(a: unknown, b: unknown, depth = 64): boolean {
  if (a === b) return true;
  if (depth <= 0 || typeof a !== "object" || typeof b !== "object" || a === null || b === null) return false;
  if (Array.isArray(a)) {
    if (!Array.isArray(b) || a.length !== b.length) return false;
    for (let i = 0; i < a.length; i++) if (!equalContent(a[i], b[i], depth - 1)) return false;
    return true;
  }
  if (Array.isArray(b)) return false;
  const x = a as Record<string, unknown>, y = b as Record<string, unknown>;
  let n = 0;
  for (const k in x) {
    if (x[k] === undefined) continue;
    n++;
    if (!Object.hasOwn(y, k) || !equalContent(x[k], y[k], depth - 1)) return false;
  }
  for (const k in y) if (y[k] !== undefined) n--;
  return n === 0;
}
