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
