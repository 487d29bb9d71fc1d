// Drawable fills: a background (plain, gradient, pattern, picture or a
// reference into the theme's format scheme) resolved against the theme,
// and the canvas attributes or CSS background it draws with.
import type { Background, GradientShape, StyleFill, Theme } from "../../platform/model/generated";
import { backgroundColour, colourString, styleColour } from "./colour";

export interface FillStop { pos: number; color: string; alpha: number }

export type ResolvedFill =
  | { kind: "none" }
  | { kind: "solid"; color: string; alpha: number }
  | { kind: "gradient"; angleDeg: number; shape: GradientShape; stops: FillStop[] }
  | {
      kind: "picture"; media: number; tile: boolean; alpha: number;
      offsets?: number[]; tileOffset?: number[]; tileScale?: number[];
    }
  | { kind: "pattern"; preset: string; fg: string; bg: string };

const clamp = (v: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, v));
const unit = (v: number) => clamp(Number.isFinite(v) ? v : 0, 0, 1);

function styleFillOf(list: StyleFill[] | undefined, position: number): StyleFill | null {
  if (!list || list.length === 0) return null;
  return list[Math.min(position, list.length - 1)];
}

/** The drawable fill of a background with a theme. */
export function resolveBackground(bg: Background | null | undefined, theme: Theme | null | undefined): ResolvedFill {
  if (!bg) return { kind: "none" };
  switch (bg.kind) {
    case "fill":
      if (!bg.value || bg.value.kind === "none") return { kind: "none" };
      return { kind: "solid", color: backgroundColour(bg.value.value, theme), alpha: 1 };
    case "picture": {
      const p = bg.value;
      const out: ResolvedFill = {
        kind: "picture", media: p.media, tile: p.tile ?? false,
        alpha: unit(1 - (p.transparency ?? 0)),
      };
      if (p.offsets) out.offsets = p.offsets;
      if (p.tileOffset) out.tileOffset = p.tileOffset;
      if (p.tileScale) out.tileScale = p.tileScale;
      return out;
    }
    case "gradient":
      return {
        kind: "gradient", angleDeg: bg.value.angleDeg ?? 0, shape: bg.value.shape ?? "linear",
        stops: bg.value.stops.map((s) => ({
          pos: unit(s.pos), color: backgroundColour(s.color, theme), alpha: unit(1 - (s.transparency ?? 0)),
        })),
      };
    case "pattern":
      return {
        kind: "pattern", preset: bg.value.preset,
        fg: backgroundColour(bg.value.fg, theme), bg: backgroundColour(bg.value.bg, theme),
      };
    case "style": {
      const { index, color } = bg.value;
      // 0 and 1000 reference no fill at all: the background is not drawn.
      if (index === 0 || index === 1000) return { kind: "none" };
      const p = backgroundColour(color, theme);
      const format = theme?.format;
      const found = index >= 1001
        ? styleFillOf(format?.bgFillStyles, index - 1001)
        : styleFillOf(format?.fillStyles, Math.max(0, index - 1));
      if (!found) return { kind: "solid", color: p, alpha: 1 };
      if (found.kind === "none") return { kind: "none" };
      if (found.kind === "solid") {
        const c = styleColour(found.value, theme, p);
        return { kind: "solid", color: c.rgb, alpha: c.alpha };
      }
      return {
        kind: "gradient", angleDeg: found.value.angleDeg ?? 0, shape: found.value.shape ?? "linear",
        stops: found.value.stops.map((s) => {
          const c = styleColour(s.color, theme, p);
          return { pos: unit(s.pos), color: c.rgb, alpha: c.alpha };
        }),
      };
    }
  }
  return { kind: "none" };
}

export interface CanvasFillAttrs {
  fill?: string;
  fillLinearGradientStartPoint?: { x: number; y: number };
  fillLinearGradientEndPoint?: { x: number; y: number };
  fillLinearGradientColorStops?: (number | string)[];
  fillRadialGradientStartPoint?: { x: number; y: number };
  fillRadialGradientEndPoint?: { x: number; y: number };
  fillRadialGradientStartRadius?: number;
  fillRadialGradientEndRadius?: number;
  fillRadialGradientColorStops?: (number | string)[];
}

const r3 = (v: number) => {
  const r = Math.round(v * 1000) / 1000;
  return r === 0 ? 0 : r;
};

function stopList(stops: FillStop[]): (number | string)[] {
  const out: (number | string)[] = [];
  for (const s of stops) out.push(unit(s.pos), colourString(s.color, s.alpha));
  return out;
}

/** Canvas fill attributes of a drawable fill over a box of w × h pixels. */
export function canvasFillAttrs(fill: ResolvedFill, w: number, h: number): CanvasFillAttrs {
  if (fill.kind === "solid") return { fill: colourString(fill.color, fill.alpha) };
  if (fill.kind !== "gradient") return {};
  if (fill.shape !== "linear") {
    return {
      fillRadialGradientStartPoint: { x: w / 2, y: h / 2 },
      fillRadialGradientEndPoint: { x: w / 2, y: h / 2 },
      fillRadialGradientStartRadius: 0,
      fillRadialGradientEndRadius: Math.sqrt(w * w + h * h) / 2,
      fillRadialGradientColorStops: stopList(fill.stops),
    };
  }
  const t = (fill.angleDeg * Math.PI) / 180;
  const c = Math.cos(t), s = Math.sin(t);
  const half = (Math.abs(w * c) + Math.abs(h * s)) / 2;
  return {
    fillLinearGradientStartPoint: { x: r3(w / 2 - c * half), y: r3(h / 2 - s * half) },
    fillLinearGradientEndPoint: { x: r3(w / 2 + c * half), y: r3(h / 2 + s * half) },
    fillLinearGradientColorStops: stopList(fill.stops),
  };
}

/** The CSS background of a drawable fill, for previews in the page; null when it has none. */
export function cssBackground(fill: ResolvedFill): string | null {
  switch (fill.kind) {
    case "solid":
      return colourString(fill.color, fill.alpha);
    case "pattern":
      return `url("${patternTile(fill.preset, fill.fg, fill.bg, 2)}") repeat`;
    case "gradient": {
      const stops = fill.stops.map((s) => `${colourString(s.color, s.alpha)} ${Math.round(unit(s.pos) * 100)}%`).join(", ");
      if (fill.shape === "rect") return `radial-gradient(closest-side, ${stops})`;
      if (fill.shape !== "linear") return `radial-gradient(circle, ${stops})`;
      const n = (((fill.angleDeg + 90) % 360) + 360) % 360;
      return `linear-gradient(${n}deg, ${stops})`;
    }
    default:
      return null;
  }
}

export const PATTERNS: Readonly<Record<string, readonly number[]>> = {
  pct5: [128, 0, 0, 0, 8, 0, 0, 0],
  pct10: [128, 0, 8, 0, 128, 0, 8, 0],
  pct20: [136, 0, 34, 0, 136, 0, 34, 0],
  pct25: [136, 34, 136, 34, 136, 34, 136, 34],
  pct30: [170, 68, 170, 17, 170, 68, 170, 17],
  pct40: [170, 85, 170, 69, 170, 85, 170, 84],
  pct50: [170, 85, 170, 85, 170, 85, 170, 85],
  pct60: [238, 85, 187, 85, 238, 85, 187, 85],
  pct70: [238, 187, 238, 187, 238, 187, 238, 187],
  pct75: [238, 255, 187, 255, 238, 255, 187, 255],
  pct80: [247, 255, 127, 255, 247, 255, 127, 255],
  pct90: [255, 247, 255, 255, 255, 127, 255, 255],
  ltDnDiag: [136, 68, 34, 17, 136, 68, 34, 17],
  ltUpDiag: [17, 34, 68, 136, 17, 34, 68, 136],
  dkDnDiag: [204, 102, 51, 153, 204, 102, 51, 153],
  dkUpDiag: [51, 102, 204, 153, 51, 102, 204, 153],
  wdDnDiag: [193, 224, 112, 56, 28, 14, 7, 131],
  wdUpDiag: [131, 7, 14, 28, 56, 112, 224, 193],
  ltVert: [136, 136, 136, 136, 136, 136, 136, 136],
  ltHorz: [255, 0, 0, 0, 255, 0, 0, 0],
  narVert: [170, 170, 170, 170, 170, 170, 170, 170],
  narHorz: [255, 0, 255, 0, 255, 0, 255, 0],
  dkVert: [204, 204, 204, 204, 204, 204, 204, 204],
  dkHorz: [255, 255, 0, 0, 255, 255, 0, 0],
  dashDnDiag: [136, 68, 34, 17, 0, 0, 0, 0],
  dashUpDiag: [17, 34, 68, 136, 0, 0, 0, 0],
  dashHorz: [240, 0, 0, 0, 15, 0, 0, 0],
  dashVert: [128, 128, 128, 128, 8, 8, 8, 8],
  smConfetti: [128, 16, 2, 64, 4, 32, 1, 8],
  lgConfetti: [140, 12, 192, 216, 27, 3, 48, 49],
  horzBrick: [255, 128, 128, 128, 255, 8, 8, 8],
  diagBrick: [128, 64, 32, 16, 24, 36, 66, 129],
  solidDmnd: [16, 56, 124, 254, 124, 56, 16, 0],
  openDmnd: [128, 65, 34, 20, 8, 20, 34, 65],
  dotDmnd: [128, 0, 34, 0, 8, 0, 34, 0],
  plaid: [170, 85, 170, 85, 240, 240, 240, 240],
  sphere: [119, 152, 248, 248, 119, 137, 143, 143],
  smGrid: [255, 136, 136, 136, 255, 136, 136, 136],
  lgGrid: [255, 128, 128, 128, 128, 128, 128, 128],
  dotGrid: [170, 0, 128, 0, 128, 0, 128, 0],
  smCheck: [153, 102, 102, 153, 153, 102, 102, 153],
  lgCheck: [240, 240, 240, 240, 15, 15, 15, 15],
  horz: [255, 0, 0, 0, 0, 0, 0, 0],
  vert: [128, 128, 128, 128, 128, 128, 128, 128],
  cross: [255, 128, 128, 128, 128, 128, 128, 128],
  dnDiag: [128, 64, 32, 16, 8, 4, 2, 1],
  upDiag: [1, 2, 4, 8, 16, 32, 64, 128],
  diagCross: [129, 66, 36, 24, 24, 36, 66, 129],
};

/** The SVG text of a pattern preset's tile, 8 × cell pixels square. */
export function patternTileSvg(preset: string, fg: string, bg: string, cell: number): string {
  const rows = Object.hasOwn(PATTERNS, preset) ? PATTERNS[preset] : PATTERNS.pct50;
  const size = 8 * cell;
  const parts = [
    `<svg xmlns="http://www.w3.org/2000/svg" width="${size}" height="${size}" shape-rendering="crispEdges">`,
    `<rect x="0" y="0" width="${size}" height="${size}" fill="#${bg.replace(/^#/, "")}"/>`,
  ];
  const fgc = `#${fg.replace(/^#/, "")}`;
  rows.forEach((row, y) => {
    for (let x = 0; x < 8; x++) {
      if (row & (128 >> x)) parts.push(`<rect x="${x * cell}" y="${y * cell}" width="${cell}" height="${cell}" fill="${fgc}"/>`);
    }
  });
  parts.push("</svg>");
  return parts.join("");
}

/** A pattern preset's tile as a data URL. */
export function patternTile(preset: string, fg: string, bg: string, cell: number): string {
  return `data:image/svg+xml,${encodeURIComponent(patternTileSvg(preset, fg, bg, cell))}`;
}
