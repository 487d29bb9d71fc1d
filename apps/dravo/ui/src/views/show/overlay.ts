// What the show lays over a running slide as page elements: the regions of
// its links and shape actions, the buttons of shapes that start triggered
// animations, and the command each media shape is under at a step.

import type { Animation, Hyperlink, Shape, Slide } from "../../platform/model/generated";
import { placeBody } from "../../render/scene/text_body";
import { sceneContextOf, shapeTextEnvironment, textRectOf, type SceneInputs } from "../../render/scene/slide";
import { EMU_PER_PX } from "../../render/geometry/units";


export interface Box {
  x: number;
  y: number;
  w: number;
  h: number;
}

export interface LinkRegion extends Box {
  link: Hyperlink;
  shape: number;
  fromText: boolean;
}

/** A shape's unrotated frame in slide pixels. */
export function frameOf(shape: Shape): Box {
  const t = shape.transform;
  return { x: t.x / EMU_PER_PX, y: t.y / EMU_PER_PX, w: t.w / EMU_PER_PX, h: t.h / EMU_PER_PX };
}

/** The link regions of a slide's top-level shapes, in slide order. */
export function linkRegions(inputs: SceneInputs): LinkRegion[] {
  const out: LinkRegion[] = [];
  let ctx: ReturnType<typeof sceneContextOf> | null = null;
  for (const shape of inputs.slide.shapes ?? []) {
    if (shape.hidden) continue;
    const k = shape.kind;
    if (shape.clickAction && k.kind !== "media") out.push({ ...frameOf(shape), link: shape.clickAction, shape: shape.id, fromText: false });
    if (k.kind !== "auto" || !k.value.text) continue;
    const linked = (k.value.text.paragraphs ?? []).some((p) => (p.runs ?? []).some((r) => r.hyperlink));
    if (!linked) continue;
    ctx ??= sceneContextOf(inputs);
    const f = frameOf(shape);
    const rect = textRectOf(shape, f.w, f.h, ctx);
    const placed = placeBody(k.value.text, shapeTextEnvironment(shape, rect.width, rect.height, ctx));
    for (const frag of placed.fragments) {
      if (!frag.link || frag.text.trim() === "") continue;
      out.push({ x: f.x + rect.x + frag.x, y: f.y + rect.y + frag.y, w: frag.width, h: frag.fontSize * 1.2, link: frag.link, shape: shape.id, fromText: true });
    }
  }
  return out;
}

const OPENABLE = /^(https?|mailto|tel|ftp):/i;

/** The address a URL link may open, or null for schemes that stay inert. */
export function safeHref(url: string): string | null {
  const u = url.trim();
  return OPENABLE.test(u) ? u : null;
}

/** What "data-link" says of a link: the URL, else the kind of its target. */
export function linkLabel(link: Hyperlink): string {
  const t = link.target;
  if (t.kind === "url") return t.value;
  if (t.kind === "slide") return t.value.kind;
  return t.kind;
}

export type ResolvedLink =
  | { kind: "url"; url: string }
  | { kind: "end" }
  | { kind: "customShow"; id: number; returnAfter: boolean }
  | { kind: "goto"; index: number }
  | { kind: "first" | "last" | "next" | "previous" | "back" | "none" };

/** A link's meaning in a show whose slide list is `list` (slide ids). */
export function resolveLink(link: Hyperlink, list: readonly number[]): ResolvedLink {
  const t = link.target;
  switch (t.kind) {
    case "url":
      return { kind: "url", url: t.value };
    case "endShow":
      return { kind: "end" };
    case "customShow":
      return { kind: "customShow", id: t.value.id, returnAfter: t.value.returnAfter ?? false };
    case "slide": {
      const r = t.value;
      if (r.kind === "id") {
        const index = list.indexOf(r.value);
        return index < 0 ? { kind: "none" } : { kind: "goto", index };
      }
      return { kind: r.kind === "lastViewed" ? "back" : r.kind };
    }
  }
  return { kind: "none" };
}

function holds(shape: Shape, id: number): boolean {
  if (shape.id === id) return true;
  return shape.kind.kind === "group" && shape.kind.value.children.some((c) => holds(c, id));
}

export interface TriggerButton extends Box {
  key: string;
  shape: number;
  label: string;
}

/** The buttons of a slide's click triggers: each over the top-level shape holding the trigger shape. */
export function triggerButtons(slide: Slide): TriggerButton[] {
  const out: TriggerButton[] = [];
  const seen = new Set<string>();
  for (const a of slide.animations ?? []) {
    if (a.startOn?.kind !== "click") continue;
    const key = `click:${a.startOn.value}`;
    if (seen.has(key)) continue;
    seen.add(key);
    const id = a.startOn.value;
    const top = (slide.shapes ?? []).find((s) => holds(s, id));
    if (!top) continue;
    out.push({ ...frameOf(top), key, shape: top.id, label: top.name || key });
  }
  return out;
}

export type MediaCommand = "play" | "pause" | "stop";

/** A click group as far as media go: its animations, and the clip it plays when it is a media step. */
export interface MediaGroup {
  readonly animations: readonly Animation[];
  readonly media?: number;
}

/** The command of each media shape after `groups` (the main groups shown, then the fired trigger groups). */
export function mediaCommands(groups: readonly MediaGroup[]): Map<number, MediaCommand> {
  const out = new Map<number, MediaCommand>();
  for (const g of groups) {
    if (g.media != null) out.set(g.media, "play");
    for (const a of g.animations) {
      if (a.kind !== "media") continue;
      let c: MediaCommand = a.effect === "mediaPause" ? "pause" : a.effect === "mediaStop" ? "stop" : "play";
      if (c === "pause" && out.get(a.shape) === "pause") c = "play";
      out.set(a.shape, c);
    }
  }
  return out;
}
