// The show tools as one immutable record: the pen, highlighter, eraser and
// laser, the ink drawn during the show, the zoom and the see-all grid, with
// the keys that drive them and the geometry of the zoom and the grids.
//
// API (all pure):
// - startTools(penColor?) → ToolsState
// - chooseMode(state, mode), chooseColor(state, colour), modeKey(state, mode) (the same mode again → "arrow")
// - toolKeyAction(state, key event, { slide, pointer }) → the new state, "pass" (not a tool key) or "escape-pass"
// - zoomStep(zoom, ±1), zoomTransform(W, H, zoom, focus)
// - seeAllLayout(n, W), touchMenuLayout(W)
// - eraseNear(strokes, point, radius), addStroke(state, slide, stroke), eraseSlide(state, slide), eraseAll(state)
// - sentTools(state) → what the audience mirrors; navigationBlocked(state)
import { ZOOM_STEPS, type SentTools, type Stroke, type StrokePoint, type ToolMode } from "./sync";

export type { Stroke, StrokePoint, ToolMode } from "./sync";

export interface ToolsState {
  readonly mode: ToolMode;
  readonly penColor: string;
  readonly ink: ReadonlyMap<number, readonly Stroke[]>;
  readonly inkVisible: boolean;
  readonly seeAll: boolean;
  readonly zoom: number;
  readonly focus: StrokePoint;
  readonly laser: StrokePoint | null;
}

export const PEN_RED = "#e81123";
export const HIGHLIGHTER_YELLOW = "#ffb900";
export const INK_COLOURS: readonly string[] = [PEN_RED, "#0063b1", "#107c10", HIGHLIGHTER_YELLOW, "#000000", "#ffffff"];

const CENTRE: StrokePoint = { x: 0.5, y: 0.5 };

/** The tools at the start of a show; `penColor` is the settings' colour without "#". */
export function startTools(penColor?: string | null): ToolsState {
  const colour = penColor && /^[0-9a-fA-F]{6}$/.test(penColor) ? `#${penColor}` : PEN_RED;
  return { mode: "arrow", penColor: colour, ink: new Map(), inkVisible: true, seeAll: false, zoom: 1, focus: CENTRE, laser: null };
}

/** Sets a mode: the highlighter takes its yellow, the pen leaves it for red; the laser point goes with the laser. */
export function chooseMode(s: ToolsState, mode: ToolMode): ToolsState {
  let penColor = s.penColor;
  if (mode === "highlighter") penColor = HIGHLIGHTER_YELLOW;
  else if (mode === "pen" && penColor === HIGHLIGHTER_YELLOW) penColor = PEN_RED;
  return { ...s, mode, penColor, laser: mode === "laser" ? s.laser : null };
}

/** A mode key: the mode, or back to the arrow when it is already active. */
export function modeKey(s: ToolsState, mode: ToolMode): ToolsState {
  return chooseMode(s, s.mode === mode && mode !== "arrow" ? "arrow" : mode);
}

/** A swatch: the colour, and the pen unless highlighting. */
export function chooseColor(s: ToolsState, colour: string): ToolsState {
  return { ...s, penColor: colour, mode: s.mode === "highlighter" ? "highlighter" : "pen", laser: null };
}

/** The next zoom step up (+1) or down (−1), stopping at the ends; an unknown zoom counts as 1. */
export function zoomStep(zoom: number, dir: 1 | -1): number {
  const at = Math.max(0, ZOOM_STEPS.indexOf(zoom));
  return ZOOM_STEPS[Math.min(ZOOM_STEPS.length - 1, Math.max(0, at + dir))];
}

export function zoomIn(s: ToolsState, focus?: StrokePoint): ToolsState {
  const zoom = zoomStep(s.zoom, 1);
  return { ...s, zoom, focus: s.zoom === 1 ? (focus ?? CENTRE) : s.focus };
}

export function zoomOut(s: ToolsState): ToolsState {
  return { ...s, zoom: zoomStep(s.zoom, -1) };
}

export function toggleSeeAll(s: ToolsState): ToolsState {
  return { ...s, seeAll: !s.seeAll, zoom: 1 };
}

/** translate(tx, ty) scale(z) from the top-left corner, keeping the focus point in place. */
export function zoomTransform(w: number, h: number, zoom: number, focus: StrokePoint): { tx: number; ty: number; scale: number } {
  const z = ZOOM_STEPS.includes(zoom) ? zoom : 1;
  const tx = Math.min(0, Math.max(w - w * z, focus.x * w * (1 - z)));
  const ty = Math.min(0, Math.max(h - h * z, focus.y * h * (1 - z)));
  return { tx: tx + 0, ty: ty + 0, scale: z };
}

/** The see-all grid for n slides in a window of width W. */
export function seeAllLayout(n: number, width: number): { columns: number; cell: number } {
  const columns = Math.max(1, Math.min(Math.max(1, Math.floor(width / 200)), Math.ceil(Math.sqrt(n * 1.6))));
  return { columns, cell: Math.floor((width - 64 - (columns - 1) * 16) / columns) };
}

/** The touch show menu's grid in a window of width W. */
export function touchMenuLayout(width: number): { columns: number; cell: number } {
  const columns = Math.max(2, Math.min(6, Math.floor((width - 32) / 160)));
  return { columns, cell: Math.floor((Math.min(width, 1100) - 32 - (columns - 1) * 12) / columns) };
}

function segmentDistance(p: StrokePoint, a: StrokePoint, b: StrokePoint): number {
  const dx = b.x - a.x, dy = b.y - a.y;
  const len2 = dx * dx + dy * dy;
  const t = len2 === 0 ? 0 : Math.max(0, Math.min(1, ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2));
  return Math.hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

/** The strokes left after erasing at a point: a stroke goes when its point, or any of its segments, is within `radius`. */
export function eraseNear(strokes: readonly Stroke[], p: StrokePoint, radius: number): readonly Stroke[] {
  const near = (s: Stroke) => {
    const pts = s.points;
    if (pts.length === 1) return Math.hypot(p.x - pts[0].x, p.y - pts[0].y) <= radius;
    for (let i = 1; i < pts.length; i++) if (segmentDistance(p, pts[i - 1], pts[i]) <= radius) return true;
    return false;
  };
  const left = strokes.filter((s) => !near(s));
  return left.length === strokes.length ? strokes : left;
}

function withInk(s: ToolsState, slide: number, strokes: readonly Stroke[]): ToolsState {
  if (s.ink.get(slide) === strokes) return s;
  const ink = new Map(s.ink);
  if (strokes.length === 0) ink.delete(slide);
  else ink.set(slide, strokes);
  return { ...s, ink };
}

export const addStroke = (s: ToolsState, slide: number, stroke: Stroke): ToolsState => withInk(s, slide, [...(s.ink.get(slide) ?? []), stroke]);

export const eraseAt = (s: ToolsState, slide: number, p: StrokePoint, radius: number): ToolsState =>
  withInk(s, slide, eraseNear(s.ink.get(slide) ?? [], p, radius));

export const eraseSlide = (s: ToolsState, slide: number): ToolsState => withInk(s, slide, []);

export const eraseAll = (s: ToolsState): ToolsState => (s.ink.size === 0 ? s : { ...s, ink: new Map() });

export const hasInk = (s: ToolsState): boolean => [...s.ink.values()].some((l) => l.length > 0);

/** Whether clicks, taps and swipes on the player are kept from navigating. */
export function navigationBlocked(s: ToolsState): boolean {
  return s.zoom !== 1 || s.seeAll || s.mode === "pen" || s.mode === "highlighter" || s.mode === "eraser";
}

export function sentTools(s: ToolsState): SentTools {
  return { mode: s.mode, ink: [...s.ink.entries()], inkVisible: s.inkVisible, zoom: s.zoom, focus: s.focus, laser: s.mode === "laser" ? s.laser : null };
}

/** The mirrored tools as a state (read-only on the audience side). */
export function mirroredTools(t: SentTools): ToolsState {
  return { mode: t.mode, penColor: PEN_RED, ink: new Map(t.ink), inkVisible: t.inkVisible, seeAll: false, zoom: t.zoom, focus: t.focus, laser: t.laser };
}

export interface ToolKeyContext {
  /** The shown slide's id, or null on the end or a blank screen. */
  readonly slide: number | null;
  /** The last pointer position over the zoomed area, as fractions. */
  readonly pointer?: StrokePoint;
}

/**
 * What a key does to the tools: the new state when the key is a tool key,
 * "pass" when it is not (the show sees it). Escape closes see-all, else
 * resets the zoom, else returns to the arrow, and passes when nothing is
 * active.
 */
export function toolKeyAction(s: ToolsState, e: { key: string; ctrlKey: boolean; metaKey: boolean; altKey: boolean }, ctx: ToolKeyContext): ToolsState | "pass" {
  if (e.altKey) return "pass";
  if (e.key === "Escape") {
    if (s.seeAll) return { ...s, seeAll: false };
    if (s.zoom !== 1) return { ...s, zoom: 1 };
    if (s.mode !== "arrow") return chooseMode(s, "arrow");
    return "pass";
  }
  const k = e.key.toLowerCase();
  if (e.ctrlKey || e.metaKey) {
    switch (k) {
      case "l": return modeKey(s, "laser");
      case "p": return modeKey(s, "pen");
      case "i": return modeKey(s, "highlighter");
      case "e": return modeKey(s, "eraser");
      case "a": return modeKey(s, "arrow");
      case "m": return { ...s, inkVisible: !s.inkVisible };
      default: return "pass";
    }
  }
  switch (k) {
    case "e": return ctx.slide === null ? s : eraseSlide(s, ctx.slide);
    case "g": return toggleSeeAll(s);
    case "+":
    case "=": return zoomIn(s, ctx.pointer);
    case "-": return s.zoom !== 1 ? zoomOut(s) : toggleSeeAll(s);
    default: return "pass";
  }
}
