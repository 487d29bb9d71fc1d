// The crop frame's arithmetic: the full picture behind the visible frame,
// and the crop and frame after dragging a handle or sliding the picture.
import type { Crop, Transform } from "../../platform/model/generated";

export type FullCrop = Required<Crop>;
export type CropHandle = "tl" | "t" | "tr" | "r" | "br" | "b" | "bl" | "l";

export const CROP_HANDLES: readonly { id: CropHandle; fx: number; fy: number; cursor: string }[] = [
  { id: "tl", fx: 0, fy: 0, cursor: "nwse-resize" },
  { id: "t", fx: 0.5, fy: 0, cursor: "ns-resize" },
  { id: "tr", fx: 1, fy: 0, cursor: "nesw-resize" },
  { id: "r", fx: 1, fy: 0.5, cursor: "ew-resize" },
  { id: "br", fx: 1, fy: 1, cursor: "nwse-resize" },
  { id: "b", fx: 0.5, fy: 1, cursor: "ns-resize" },
  { id: "bl", fx: 0, fy: 1, cursor: "nesw-resize" },
  { id: "l", fx: 0, fy: 0.5, cursor: "ew-resize" },
];

/** The whole picture's rectangle (EMU) for a crop and its visible frame. */
export function fullPicture(c: FullCrop, box: Transform): { x: number; y: number; w: number; h: number } {
  const W = box.w / Math.max(0.01, 1 - c.left - c.right);
  const H = box.h / Math.max(0.01, 1 - c.top - c.bottom);
  return { x: box.x - c.left * W, y: box.y - c.top * H, w: W, h: H };
}

const r5 = (v: number) => Math.round(v * 100000) / 100000 + 0;

/** The crop and frame after moving `what` by (dx, dy) EMU from where the press found them. */
export function dragCrop(what: CropHandle | "move", c: FullCrop, box: Transform, dx: number, dy: number): { crop: FullCrop; box: Transform } {
  const full = fullPicture(c, box);
  const W = full.w;
  const H = full.h;
  if (what === "move") {
    return {
      crop: { left: r5(c.left - dx / W), right: r5(c.right + dx / W), top: r5(c.top - dy / H), bottom: r5(c.bottom + dy / H) },
      box,
    };
  }
  let { left, right, top, bottom } = c;
  if (what.includes("l")) left = Math.min(c.left + dx / W, 1 - right - 0.01);
  if (what.includes("r")) right = Math.min(c.right - dx / W, 1 - left - 0.01);
  if (what.includes("t")) top = Math.min(c.top + dy / H, 1 - bottom - 0.01);
  if (what.includes("b")) bottom = Math.min(c.bottom - dy / H, 1 - top - 0.01);
  const crop = { left: r5(left), right: r5(right), top: r5(top), bottom: r5(bottom) };
  return {
    crop,
    box: {
      ...box,
      x: Math.round(full.x + crop.left * W),
      y: Math.round(full.y + crop.top * H),
      w: Math.round((1 - crop.left - crop.right) * W),
      h: Math.round((1 - crop.top - crop.bottom) * H),
    },
  };
}
