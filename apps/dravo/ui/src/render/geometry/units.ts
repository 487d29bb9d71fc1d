// Units of the page: slide lengths are EMU; the page draws in CSS pixels.

export const EMU_PER_PX = 9525;
export const EMU_PER_PT = 12700;
export const EMU_PER_INCH = 914400;
export const EMU_PER_CM = 360000;
export const PX_PER_INCH = 96;
export const PT_PER_INCH = 72;
export const PX_PER_PT = PX_PER_INCH / PT_PER_INCH;

/** The size of a slide that states none: widescreen, 13.333 × 7.5 inches. */
export const DEFAULT_SLIDE_SIZE: Readonly<{ width: number; height: number }> = Object.freeze({ width: 12192000, height: 6858000 });

/** A length in pixels (not rounded). */
export function emuToPx(emu: number): number {
  return emu / EMU_PER_PX;
}

export function pxToEmu(px: number): number {
  return px * EMU_PER_PX;
}

/** The scale that fits a slide of (width, height) EMU into (aw, ah) pixels; 0 when any side is 0 or less. */
export function fitScale(width: number, height: number, aw: number, ah: number): number {
  const wp = emuToPx(width);
  const hp = emuToPx(height);
  if (!(wp > 0 && hp > 0 && aw > 0 && ah > 0)) return 0;
  return Math.min(aw / wp, ah / hp);
}
