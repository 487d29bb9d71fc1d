// The SVG back end: a chart scene as the text of an SVG document. Every
// attribute value and every text is escaped, so what a file names (fonts,
// texts, images) stays data.
import { FONT_FAMILIES } from "./scene_base";
import { fontFamilies } from "./font";
import type { ChartScene, ClipRect, PathItem, RectItem, SceneGradient, TextItem } from "./types";

const escapes: Record<string, string> = { "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;", "'": "&#39;" };

/** Text safe in XML content and in a double- or single-quoted attribute value. */
export function escapeXml(text: string): string {
  // Characters XML 1.0 cannot hold at all are dropped.
  return String(text)
    // eslint-disable-next-line no-control-regex -- the control characters are what it removes
    .replace(/[\u0000-\u0008\u000B\u000C\u000E-\u001F\uFFFE\uFFFF]/g, "")
    .replace(/[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g, "")
    .replace(/[&<>"']/g, (c) => escapes[c]);
}

const num = (v: number) => (Number.isFinite(v) ? String(Math.round(v * 100) / 100) : "0");

type Attrs = Record<string, string | number | undefined>;

function attrs(a: Attrs): string {
  let out = "";
  for (const [k, v] of Object.entries(a)) {
    if (v === undefined) continue;
    out += ` ${k}="${escapeXml(typeof v === "number" ? num(v) : v)}"`;
  }
  return out;
}

function el(name: string, a: Attrs, content?: string): string {
  return content === undefined ? `<${name}${attrs(a)}/>` : `<${name}${attrs(a)}>${content}</${name}>`;
}

const anchors = { left: "start", center: "middle", right: "end" } as const;
const baselines = { top: "hanging", middle: "central", bottom: "text-after-edge" } as const;

let counter = 0;

/** The SVG text of a scene; ids begin with `prefix` (else "rsc" and a running number and "-"). */
export function chartSceneToSvg(scene: ChartScene, prefix?: string): string {
  const id = prefix ?? `rsc${++counter}-`;
  const defs: string[] = [];
  const clips = new Map<string, string>();
  let gradients = 0;
  const shadow = scene.items.some((i) => i.t === "rect" && i.shadow);
  if (shadow) {
    defs.push(
      el("filter", { id: `${id}shadow`, x: "-5%", y: "-5%", width: "115%", height: "115%" },
        el("feDropShadow", { dx: 2, dy: 2, stdDeviation: 2, "flood-opacity": 0.4 })),
    );
  }
  const clipRef = (c: ClipRect | undefined) => {
    if (!c) return undefined;
    const key = `${num(c.x)},${num(c.y)},${num(c.w)},${num(c.h)}`;
    let cid = clips.get(key);
    if (!cid) {
      cid = `${id}clip${clips.size}`;
      clips.set(key, cid);
      defs.push(el("clipPath", { id: cid }, el("rect", { x: c.x, y: c.y, width: c.w, height: c.h })));
    }
    return `url(#${cid})`;
  };
  const gradientRef = (g: SceneGradient) => {
    const gid = `${id}grad${gradients++}`;
    const stops = g.stops.map((s) => el("stop", { offset: Math.min(1, Math.max(0, s.pos)), "stop-color": s.color })).join("");
    if (g.radial) defs.push(el("radialGradient", { id: gid, gradientUnits: "userSpaceOnUse", cx: g.x0, cy: g.y0, r: g.r }, stops));
    else defs.push(el("linearGradient", { id: gid, gradientUnits: "userSpaceOnUse", x1: g.x0, y1: g.y0, x2: g.x1, y2: g.y1 }, stops));
    return `url(#${gid})`;
  };
  const stroke = (i: RectItem | PathItem): Attrs => {
    if (!i.stroke) return { stroke: "none" };
    return { stroke: i.stroke, "stroke-width": i.lineWidth ?? 1, "stroke-dasharray": i.dash?.length ? i.dash.map(num).join(" ") : undefined };
  };
  const body: string[] = [];
  for (const item of scene.items) {
    if (item.t === "rect") body.push(rectSvg(item, stroke, gradientRef, shadow ? `url(#${id}shadow)` : undefined));
    else if (item.t === "path") {
      body.push(el("path", {
        d: item.dots ? dotsPath(item.dots) : item.d, fill: item.gradient ? gradientRef(item.gradient) : item.fill ?? "none", "fill-rule": item.rule ?? "evenodd", ...stroke(item),
        "stroke-linejoin": item.join, "stroke-linecap": item.cap, "clip-path": clipRef(item.clip),
      }));
    } else body.push(textSvg(item));
  }
  const head = attrs({
    xmlns: "http://www.w3.org/2000/svg", width: scene.width, height: scene.height,
    viewBox: `0 0 ${num(scene.width)} ${num(scene.height)}`, "font-family": FONT_FAMILIES,
  });
  return `<svg${head}>${defs.length ? `<defs>${defs.join("")}</defs>` : ""}${body.join("")}</svg>`;
}

/** Circles as path data, each as two arcs drawn the same way round. */
function dotsPath({ r, at }: { r: number; at: number[] }): string {
  const rr = num(r);
  let d = "";
  for (let k = 0; k + 1 < at.length; k += 2) {
    const x0 = num(at[k] - r), x1 = num(at[k] + r), y = num(at[k + 1]);
    d += `M${x0} ${y}A${rr} ${rr} 0 1 0 ${x1} ${y}A${rr} ${rr} 0 1 0 ${x0} ${y}Z`;
  }
  return d;
}

function rectSvg(i: RectItem, stroke: (i: RectItem) => Attrs, gradientRef: (g: SceneGradient) => string, filter: string | undefined): string {
  const box = { x: i.x, y: i.y, width: Math.max(0, i.w), height: Math.max(0, i.h), rx: i.radius, ry: i.radius };
  const fill = i.gradient ? gradientRef(i.gradient) : i.fill ?? "none";
  if (!i.image) return el("rect", { ...box, fill, ...stroke(i), filter: i.shadow ? filter : undefined });
  return (
    el("rect", { ...box, fill, stroke: "none", filter: i.shadow ? filter : undefined }) +
    el("image", { x: i.x, y: i.y, width: Math.max(0, i.w), height: Math.max(0, i.h), href: i.image, preserveAspectRatio: "none" }) +
    el("rect", { ...box, fill: "none", ...stroke(i) })
  );
}

function textSvg(t: TextItem): string {
  return el("text", {
    x: t.x, y: t.y, fill: t.color, "font-size": t.size, "font-weight": t.bold ? "bold" : undefined,
    "font-style": t.italic ? "italic" : undefined, "font-family": t.font ? fontFamilies(t.font) : undefined,
    "text-anchor": anchors[t.align] ?? "start", "dominant-baseline": baselines[t.baseline] ?? "hanging",
    transform: t.rotate ? `rotate(${num(t.rotate)} ${num(t.x)} ${num(t.y)})` : undefined,
  }, escapeXml(t.text));
}
