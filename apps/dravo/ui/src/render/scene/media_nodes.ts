// Pictures and audio or video frames as nodes.
import type { MediaClip, PictureProps, Shape } from "../../platform/model/generated";
import { svgPathData } from "../geometry/drawing";
import { backgroundColour } from "./colour";
import { outlineOf } from "./line";
import type { SceneContext } from "./scene_context";
import { NO_FILL, type SceneNode } from "./scene_node";
import { answerOf } from "./shape_answers";
import { EMU_PER_PX } from "../geometry/units";

/** A picture: its shadow, the clipped (processed) image, a hit area over the box and its outline. */
export function pictureNode(shape: Shape, media: number, props: PictureProps | undefined, w: number, h: number, ctx: SceneContext): SceneNode {
  const url = ctx.media.get(media);
  const geometry = props?.geometry;
  const named = typeof geometry === "string" ? geometry : null;
  const answer = named && named !== "rect" ? answerOf(shape, ctx) : null;
  const joined = answer && answer.paths.length ? answer.paths.map((p) => svgPathData(p.commands)).join(" ") : null;
  const form = (attrs: Record<string, unknown>): SceneNode =>
    joined ? { type: "Path", attrs: { data: joined, ...attrs } }
      : named === "ellipse" ? { type: "Ellipse", attrs: { x: w / 2, y: h / 2, radiusX: w / 2, radiusY: h / 2, ...attrs } }
      : { type: "Rect", attrs: { width: w, height: h, ...attrs } };
  const clip = joined ? { clipPath: joined } : named === "ellipse" ? { clipEllipse: { x: w / 2, y: h / 2, radiusX: w / 2, radiusY: h / 2 } } : {};
  const children: SceneNode[] = [];
  if (props?.shadow) {
    const sh = props.shadow;
    const d = sh.distance / EMU_PER_PX, a = (sh.directionDeg * Math.PI) / 180;
    children.push({ type: "Group", attrs: { listening: false }, children: [form({
      fill: "#000000", listening: false, shadowColor: `#${backgroundColour(sh.color, ctx.deck.theme)}`, shadowOpacity: sh.alpha,
      shadowBlur: sh.blur / EMU_PER_PX, shadowOffsetX: d * Math.cos(a), shadowOffsetY: d * Math.sin(a), shadowForStrokeEnabled: false,
    })] });
  }
  children.push({ type: "Group", attrs: { ...clip }, children: [
    url ? { type: "Image", attrs: { name: "picture-image", url, width: w, height: h, media, props } }
      : { type: "Rect", attrs: { width: w, height: h, fill: "#e5e7eb" } },
  ] });
  children.push({ type: "Rect", attrs: { width: w, height: h, fill: NO_FILL } });
  const outline = outlineOf(shape.line, ctx.palette);
  if (outline.color) children.push(form({ ...outline.attrs, listening: false }));
  const attrs: Record<string, unknown> = { name: "picture", opacity: 1 - Math.min(1, Math.max(0, props?.transparency ?? 0)) };
  if (props) attrs["data-filter"] = "1";
  return { type: "Group", attrs, children };
}

/** An audio or video frame: its poster once loaded, else a drawn placeholder. */
export function mediaFrame(clip: MediaClip, w: number, h: number, ctx: SceneContext): SceneNode {
  const poster = clip.poster != null ? ctx.media.get(clip.poster) : undefined;
  if (poster) return { type: "Image", attrs: { name: "media-poster", url: poster, width: w, height: h } };
  if (clip.kind === "audio") {
    const s = Math.min(w, h), m = s / 10;
    const ox = (w - s) / 2, oy = (h - s) / 2;
    const p = (x: number, y: number) => [ox + x * m, oy + y * m];
    const sw = Math.max(1, 0.6 * m);
    const q = (a: number[], b: number[], c: number[]) => `M${a[0]} ${a[1]}Q${b[0]} ${b[1]} ${c[0]} ${c[1]}`;
    return { type: "Group", attrs: { name: "media-placeholder", "data-media": "audio" }, children: [
      { type: "Rect", attrs: { width: w, height: h, fill: NO_FILL } },
      { type: "Line", attrs: { points: [...p(1, 3.5), ...p(3.5, 3.5), ...p(6, 1), ...p(6, 9), ...p(3.5, 6.5), ...p(1, 6.5)], closed: true, fill: "#404040" } },
      { type: "Path", attrs: { data: q(p(7, 3.5), p(8.2, 5), p(7, 6.5)), stroke: "#404040", strokeWidth: sw } },
      { type: "Path", attrs: { data: q(p(8, 2.5), p(10, 5), p(8, 7.5)), stroke: "#404040", strokeWidth: sw } },
    ] };
  }
  const r = Math.max(4, Math.min(w, h) * 0.18);
  const cx = w / 2, cy = h / 2;
  return { type: "Group", attrs: { name: "media-placeholder", "data-media": "video" }, children: [
    { type: "Rect", attrs: { width: w, height: h, fill: "#262626" } },
    { type: "Ellipse", attrs: { x: cx, y: cy, radiusX: r, radiusY: r, fill: "rgba(255,255,255,0.18)" } },
    { type: "Line", attrs: { points: [cx - 0.35 * r, cy - 0.5 * r, cx + 0.55 * r, cy, cx - 0.35 * r, cy + 0.5 * r], closed: true, fill: "#F2F2F2" } },
  ] };
}
