// The visual-viewport tracker of the compact layout: the visible part of the
// page and the on-screen keyboard's inset, written as properties on the
// document element for the stylesheet.

export const VISUAL_VIEWPORT_EVENT = "corvane:visualviewport";

type Override = { offsetTop?: unknown; height?: unknown };
type Globals = { __CORVANE_VISUAL_VIEWPORT__?: Override };

export interface ViewportReading {
  readonly top: number;
  readonly height: number;
  readonly inset: number;
}

export function readViewport(win: Window & Globals): ViewportReading {
  const layout = win.innerHeight;
  const o = win.__CORVANE_VISUAL_VIEWPORT__;
  let top = 0;
  let height = layout;
  const num = (v: unknown) => typeof v === "number" && Number.isFinite(v);
  if (o && typeof o === "object" && (num(o.offsetTop) || num(o.height))) {
    top = num(o.offsetTop) ? (o.offsetTop as number) : 0;
    height = num(o.height) ? (o.height as number) : layout;
  } else if (win.visualViewport && Math.abs(win.visualViewport.scale - 1) <= 0.01) {
    top = win.visualViewport.offsetTop;
    height = win.visualViewport.height;
  }
  return { top, height, inset: Math.max(0, Math.round(layout - top - height)) };
}

/** Starts tracking; the answer stops it and removes what it wrote. */
export function trackVisualViewport(win: Window & Globals = window): () => void {
  const root = win.document.documentElement;
  const update = () => {
    const v = readViewport(win);
    root.style.setProperty("--cv-vv-top", `${Math.round(v.top)}px`);
    root.style.setProperty("--cv-vv-height", `${Math.round(v.height)}px`);
    root.style.setProperty("--cv-kb-inset", `${v.inset}px`);
    if (v.inset > 80) root.setAttribute("data-keyboard", "");
    else root.removeAttribute("data-keyboard");
  };
  update();
  const vv = win.visualViewport;
  vv?.addEventListener("resize", update);
  vv?.addEventListener("scroll", update);
  win.addEventListener("resize", update);
  win.addEventListener(VISUAL_VIEWPORT_EVENT, update);
  return () => {
    vv?.removeEventListener("resize", update);
    vv?.removeEventListener("scroll", update);
    win.removeEventListener("resize", update);
    win.removeEventListener(VISUAL_VIEWPORT_EVENT, update);
    for (const p of ["--cv-vv-top", "--cv-vv-height", "--cv-kb-inset"]) root.style.removeProperty(p);
    root.removeAttribute("data-keyboard");
  };
}
