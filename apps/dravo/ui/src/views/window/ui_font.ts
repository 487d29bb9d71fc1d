// The interface font list as this engine can draw it. The engine looks up
// every family of a font list, in order, for each size and weight text is
// drawn in until one is found, and the later ones again for each glyph the
// found one lacks; a family the system does not have is looked up in vain
// each time (in WebKitGTK one fontconfig match per family, size and
// weight: the window's first layout spent most of its time there). A family
// that is not there draws nothing, so the list without it draws the same
// text: the page starts with the families the engine lacks left out.

import { LocalSettings } from "../../platform/settings/local";
import { STORAGE_KEYS } from "../../platform/settings/names";

/** Families every engine resolves itself: always kept. */
const GENERIC = new Set([
  "serif", "sans-serif", "monospace", "cursive", "fantasy", "system-ui", "ui-serif", "ui-sans-serif", "ui-monospace", "ui-rounded",
  "emoji", "math", "fangsong",
]);

/** The entries of a CSS font-family list as written (quotes kept), split at the commas outside quotes. */
export function fontListEntries(list: string): string[] {
  const out: string[] = [];
  let quote: string | null = null;
  let start = 0;
  for (let i = 0; i < list.length; i++) {
    const c = list[i];
    if (quote) {
      if (c === "\\") i++;
      else if (c === quote) quote = null;
    } else if (c === '"' || c === "'") {
      quote = c;
    } else if (c === ",") {
      out.push(list.slice(start, i).trim());
      start = i + 1;
    }
  }
  out.push(list.slice(start).trim());
  return out.filter((e) => e !== "");
}

/**
 * The list without the entries `has` answers false for; generic families
 * are kept without asking. The list as given when nothing would be left
 * of it.
 */
export function presentFontList(list: string, has: (entry: string) => boolean): string {
  const entries = fontListEntries(list);
  const kept = entries.filter((e) => GENERIC.has(e.toLowerCase()) || has(e));
  if (kept.length === 0 || kept.length === entries.length) return list.trim();
  return kept.join(", ");
}

/** Letters, figures and the symbols the interface draws: a family that has any of them measures differently. */
const SAMPLE = "mmmmwwwlliiQq@&%0123456789 ▾▴•×✓😀";

/**
 * Whether the engine has a family: text measured in it, with a fallback
 * behind it, differs from the fallback alone, for a monospace and for a
 * serif fallback (no proportional family measures the same as both).
 */
export function canvasFontProbe(context: Pick<CanvasRenderingContext2D, "font" | "measureText">): (entry: string) => boolean {
  const widths = new Map<string, number>();
  // A font the context does not take leaves the one before it: measured
  // as no number, which differs from every width, so its family is kept.
  const width = (font: string) => {
    let w = widths.get(font);
    if (w === undefined) {
      context.font = "1px serif";
      const before = context.font;
      context.font = font;
      w = context.font === before ? Number.NaN : context.measureText(SAMPLE).width;
      widths.set(font, w);
    }
    return w;
  };
  return (entry) => ["monospace", "serif"].some((fallback) => width(`32px ${entry}, ${fallback}`) !== width(`32px ${fallback}`));
}

/** What the page keeps of the last start: the stylesheet's list and the list the engine drew it with. */
interface Found {
  readonly list: string;
  readonly present: string;
}

function readFound(text: string | null, list: string): string | null {
  if (!text) return null;
  try {
    const v = JSON.parse(text) as Partial<Found> | null;
    return v && v.list === list && typeof v.present === "string" && v.present.trim() !== "" ? v.present : null;
  } catch {
    return null;
  }
}

/** How long after the start the kept list is checked against the engine's fonts: once the window has been drawn. */
export const RECHECK_MS = 3000;

export interface InterfaceFontOptions {
  readonly doc?: Document;
  readonly settings?: Pick<LocalSettings, "get" | "set">;
  /** Runs the check of a kept list later. */
  readonly later?: (check: () => void) => void;
}

/**
 * Sets the page's interface font list (the `--font-sans` property of the
 * document's root) to the families the engine has, before the first render:
 * the first layout then looks up only those. Finding them costs a look-up
 * of each family, so the list found is kept for the next start, which sets
 * it at once and finds it again only once the window is drawn (setting the
 * new one if the system's fonts changed in between).
 */
export function trimInterfaceFonts({ doc = document, settings = new LocalSettings(), later = (check) => void setTimeout(check, RECHECK_MS) }: InterfaceFontOptions = {}): void {
  const root = doc.documentElement;
  const list = doc.defaultView?.getComputedStyle(root).getPropertyValue("--font-sans").trim() ?? "";
  if (!list) return;
  const find = () => {
    const context = doc.createElement("canvas").getContext("2d");
    return context ? presentFontList(list, canvasFontProbe(context)) : null;
  };
  const apply = (present: string) => {
    if (present === list) root.style.removeProperty("--font-sans");
    else root.style.setProperty("--font-sans", present);
  };
  const keep = (present: string) => settings.set(STORAGE_KEYS.interfaceFonts, JSON.stringify({ list, present } satisfies Found));
  const kept = readFound(settings.get(STORAGE_KEYS.interfaceFonts), list);
  if (kept !== null) {
    apply(kept);
    later(() => {
      const present = find();
      if (present === null || present === kept) return;
      apply(present);
      keep(present);
    });
    return;
  }
  const present = find();
  if (present === null) return;
  apply(present);
  keep(present);
}
