// The time spin field's rules: a time in ms shown as seconds with at most
// two decimals, a typed number of seconds read back, and the quarter-second
// steps of its arrows.

export const STEP_MS = 250;

/** round(ms / 10) / 100 without trailing zeros: 1500 reads "1.5", 250 "0.25", 0 "0". */
export const secondsText = (ms: number): string => String(Math.round(ms / 10) / 100);

/** A typed number of seconds (comma or point) in ms within the bounds; null for empty, non-numeric or negative text. */
export function readSeconds(text: string, min: number, max: number): number | null {
  const s = text.trim().replace(",", ".");
  if (!/^(\d+\.?\d*|\.\d+)$/.test(s)) return null;
  const ms = Math.min(4294967295, Math.round(Number(s) * 1000));
  return Math.min(max, Math.max(min, ms));
}

/** One step up or down from a value, onto the quarter-second grid, within the bounds. */
export function stepMs(ms: number, up: boolean, min: number, max: number): number {
  const v = up ? (Math.floor(ms / STEP_MS + 1e-9) + 1) * STEP_MS : (Math.ceil(ms / STEP_MS - 1e-9) - 1) * STEP_MS;
  return Math.min(max, Math.max(min, v));
}
