// The stage's size in the canvas area and the pinch factor's limits.

import { EMU_PER_PX } from "../../render/geometry/units";

export const RULER_PX = 20;
export const MIN_TOUCH_ZOOM = 0.5;
export const MAX_TOUCH_ZOOM = 3;

export interface StageInput {
  readonly canvas: { readonly width: number; readonly height: number };
  /** The slide size in EMU, or null when no presentation is loaded. */
  readonly slide: { readonly width: number; readonly height: number } | null;
  readonly zoom: number | "fit";
  readonly rulers: boolean;
  readonly compact: boolean;
  readonly touchZoom: number;
}

export interface StageBox {
  readonly width: number;
  readonly height: number;
  /** Pixels per slide pixel; 0 when nothing can be shown. */
  readonly scale: number;
}

export function stageBox(i: StageInput): StageBox {
  const r = i.rulers ? RULER_PX : 0;
  const p = i.compact ? 16 : 32;
  let width: number;
  let height: number;
  if (i.zoom === "fit" || !i.slide) {
    const f = i.zoom === "fit" ? i.touchZoom : 1;
    width = Math.max(0, i.canvas.width - p - r) * f;
    height = Math.max(0, i.canvas.height - p - r) * f;
  } else {
    width = (i.slide.width / EMU_PER_PX) * i.zoom;
    height = (i.slide.height / EMU_PER_PX) * i.zoom;
  }
  if (!i.slide) return { width, height, scale: 0 };
  const sw = i.slide.width / EMU_PER_PX;
  const sh = i.slide.height / EMU_PER_PX;
  const scale = width <= 0 || height <= 0 || sw <= 0 || sh <= 0 ? 0 : Math.min(width / sw, height / sh);
  return { width, height, scale };
}

export function clampTouchZoom(z: number): number {
  return Math.min(MAX_TOUCH_ZOOM, Math.max(MIN_TOUCH_ZOOM, z));
}
