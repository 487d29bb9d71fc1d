// The window's keyboard regions: the ribbon, the slide list, the slide and
// the notes, in the order F6 walks them. Each region's element carries
// `data-region`; the element focused when the region is entered is the
// region's roving tab stop when it has one, else the region itself.

export const REGIONS = ["ribbon", "slideList", "slide", "notes"] as const;
export type Region = (typeof REGIONS)[number];

const shown = (el: HTMLElement) => el.getClientRects().length > 0 && !el.closest("[hidden]");

function regionElement(name: Region, doc: Document): HTMLElement | null {
  const el = doc.querySelector<HTMLElement>(`[data-region="${name}"]`);
  return el && shown(el) ? el : null;
}

function entryOf(region: HTMLElement): HTMLElement | null {
  if (region.tabIndex >= 0 && !(region as HTMLButtonElement).disabled) return region;
  const stop = region.querySelector<HTMLElement>('[role="tab"][aria-selected="true"], [tabindex="0"], button:not([disabled]), textarea:not([disabled])');
  return stop && shown(stop) ? stop : null;
}

/** Moves the focus into the named region; answers whether it could. */
export function focusRegion(name: Region, doc: Document = document): boolean {
  const region = regionElement(name, doc);
  const target = region ? entryOf(region) : null;
  if (!target) return false;
  target.focus();
  return doc.activeElement === target;
}

/** The region holding the focus, or null. */
export function currentRegion(doc: Document = document): Region | null {
  const at = doc.activeElement?.closest<HTMLElement>("[data-region]")?.dataset.region;
  return (REGIONS as readonly string[]).includes(at ?? "") ? (at as Region) : null;
}

/** Moves the focus to the next (step 1) or previous (step -1) region that can take it, wrapping round. */
export function cycleRegion(step: 1 | -1, doc: Document = document): boolean {
  const now = currentRegion(doc);
  const from = now === null ? (step > 0 ? -1 : REGIONS.length) : REGIONS.indexOf(now);
  for (let i = 1; i <= REGIONS.length; i++) {
    const at = (((from + step * i) % REGIONS.length) + REGIONS.length) % REGIONS.length;
    if (REGIONS[at] === now) continue;
    if (focusRegion(REGIONS[at], doc)) return true;
  }
  return false;
}
