// The media time text shared by the trim dialog and the bookmark controls:
// "mm:ss.fff" (at least two digits of minutes, seconds with two integer
// digits and three decimals), and the reading of a typed time.

const pad = (n: number, width: number) => String(n).padStart(width, "0");

/** A time in ms as "mm:ss.fff": rounded to whole milliseconds, negative times shown as 0. */
export function mediaTimeText(ms: number): string {
  const whole = Number.isFinite(ms) ? Math.max(0, Math.round(ms)) : 0;
  const minutes = Math.floor(whole / 60000);
  const rest = whole - minutes * 60000;
  return `${pad(minutes, 2)}:${pad(Math.floor(rest / 1000), 2)}.${pad(rest % 1000, 3)}`;
}

const TIME = /^(?:(\d+):)?(\d+)(?:[.,](\d*))?$/;

/**
 * A typed time in ms: optional whole minutes and a colon, then seconds
 * with an optional point or comma and decimals. Seconds of 60 and more are
 * taken as they are; anything else is no time (null).
 */
export function readMediaTime(text: string): number | null {
  const m = TIME.exec(text.trim());
  if (!m) return null;
  const minutes = m[1] === undefined ? 0 : Number(m[1]);
  const seconds = Number(`${m[2]}.${m[3] || "0"}`);
  const ms = Math.round((minutes * 60 + seconds) * 1000);
  return Number.isFinite(ms) ? ms : null;
}
