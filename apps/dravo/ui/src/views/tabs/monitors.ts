// The screens a slide show can go to: the shell's monitor list on the
// desktop, the browser's screen details elsewhere, the stored choice and
// the names the Monitors menu shows.
import type { Translate } from "../../platform/i18n/translator";

export interface ScreenEntry {
  readonly id: string;
  readonly label: string;
  readonly primary: boolean;
  readonly x: number;
  readonly y: number;
  readonly width: number;
  readonly height: number;
}

const num = (v: unknown): number => (typeof v === "number" && Number.isFinite(v) ? v : 0);

/** The shell's "show_monitors" answer as screen entries; anything that is not a list gives none. */
export function monitorEntries(raw: unknown, t: Translate): ScreenEntry[] {
  if (!Array.isArray(raw)) return [];
  const out: ScreenEntry[] = [];
  raw.forEach((m, i) => {
    if (!m || typeof m !== "object") return;
    const r = m as Record<string, unknown>;
    const index = typeof r.index === "number" && Number.isInteger(r.index) && r.index >= 0 ? r.index : i;
    const name = typeof r.name === "string" ? r.name.trim() : "";
    out.push({
      id: String(index),
      label: name !== "" ? name : t("dravo.monitor.n", { n: index + 1 }),
      primary: r.primary === true,
      x: num(r.x), y: num(r.y), width: num(r.width), height: num(r.height),
    });
  });
  return out;
}

/** The shell's monitors; an error gives none. */
export async function desktopScreens(invoke: (command: "show_monitors") => Promise<unknown>, t: Translate): Promise<ScreenEntry[]> {
  try {
    return monitorEntries(await invoke("show_monitors"), t);
  } catch {
    return [];
  }
}

interface BrowserScreen {
  readonly label?: string;
  readonly isPrimary?: boolean;
  readonly left?: number;
  readonly top?: number;
  readonly width?: number;
  readonly height?: number;
}
type ScreenDetailsWindow = { getScreenDetails?: () => Promise<{ screens: readonly BrowserScreen[] }> };

/** Whether the browser offers its screen details (never asked on the desktop host). */
export function screenDetailsAvailable(win: unknown): boolean {
  return !!win && typeof (win as ScreenDetailsWindow).getScreenDetails === "function";
}

/** Asks the browser for its screens; a refusal or failure gives null. */
export async function detectBrowserScreens(win: unknown, t: Translate): Promise<ScreenEntry[] | null> {
  if (!screenDetailsAvailable(win)) return null;
  try {
    const details = await (win as Required<ScreenDetailsWindow>).getScreenDetails();
    return details.screens.map((s, i) => ({
      id: String(i),
      label: typeof s.label === "string" && s.label.trim() !== "" ? s.label.trim() : t("dravo.monitor.n", { n: i + 1 }),
      primary: s.isPrimary === true,
      x: num(s.left), y: num(s.top), width: num(s.width), height: num(s.height),
    }));
  } catch {
    return null;
  }
}

/** The name the Monitors button shows: Automatic also when the chosen screen is gone. */
export function monitorChoiceName(choice: string, screens: readonly ScreenEntry[], t: Translate): string {
  if (choice === "primary") return t("dravo.monitor.primary");
  if (choice !== "auto") {
    const s = screens.find((x) => x.id === choice);
    if (s) return s.label;
  }
  return t("dravo.monitor.auto");
}

/** A screen's menu entry: its label and its size in whole pixels. */
export const screenItemLabel = (s: ScreenEntry): string => `${s.label} (${Math.round(s.width)} × ${Math.round(s.height)})`;
