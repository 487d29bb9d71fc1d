import { describe, expect, it } from "vitest";

import type { Animation, Hyperlink, Shape, Slide } from "../../platform/model/generated";
import { deckOf } from "../../render/scene/slide";
import { estimateMeasure } from "../../render/scene/text_style";
import { linkRegions, mediaCommands, resolveLink, safeHref, triggerButtons, type MediaGroup } from "./overlay";
import { EMU_PER_PX } from "../../render/geometry/units";

const E = EMU_PER_PX;
const box = (id: number, x: number, y: number, w: number, h: number, extra: Partial<Shape> = {}): Shape => ({
  id, name: `s${id}`, transform: { x: x * E, y: y * E, w: w * E, h: h * E },
  kind: { kind: "auto", value: { geometry: "rect" } }, ...extra,
});
const url = (value: string): Hyperlink => ({ target: { kind: "url", value } });

describe("link addresses", () => {
  it.each<[string, string | null]>([
    ["https://example.com/", "https://example.com/"],
    ["  http://a.test ", "http://a.test"],
    ["MAILTO:someone@example.com", "MAILTO:someone@example.com"],
    ["tel:+123", "tel:+123"],
    ["ftp://files.test/x", "ftp://files.test/x"],
    ["javascript:alert(1)", null],
    ["file:///etc/passwd", null],
    ["data:text/html,x", null],
    ["slide3.pptx", null],
  ])("%s", (u, href) => expect(safeHref(u)).toBe(href));
});

describe("resolved links", () => {
  const list = [4, 9, 2];
  it.each<[Hyperlink["target"], unknown]>([
    [{ kind: "url", value: "https://x" }, { kind: "url", url: "https://x" }],
    [{ kind: "endShow" }, { kind: "end" }],
    [{ kind: "customShow", value: { id: 3, returnAfter: true } }, { kind: "customShow", id: 3, returnAfter: true }],
    [{ kind: "customShow", value: { id: 3 } }, { kind: "customShow", id: 3, returnAfter: false }],
    [{ kind: "slide", value: { kind: "id", value: 2 } }, { kind: "goto", index: 2 }],
    [{ kind: "slide", value: { kind: "id", value: 5 } }, { kind: "none" }],
    [{ kind: "slide", value: { kind: "lastViewed" } }, { kind: "back" }],
    [{ kind: "slide", value: { kind: "previous" } }, { kind: "previous" }],
  ])("%j", (target, r) => expect(resolveLink({ target }, list)).toEqual(r));
});

describe("regions and buttons", () => {
  const group: Shape = {
    id: 10, name: "", transform: { x: 100 * E, y: 50 * E, w: 200 * E, h: 80 * E },
    kind: { kind: "group", value: { children: [box(11, 100, 50, 50, 50), box(12, 200, 50, 50, 50)] } },
  };
  const slide: Slide = {
    id: 1, layout: "blank",
    shapes: [
      box(1, 10, 20, 30, 40, { clickAction: { target: { kind: "endShow" }, tooltip: "bye" } }),
      box(2, 0, 0, 300, 100, { kind: { kind: "auto", value: { geometry: "rect", text: { paragraphs: [{ runs: [{ text: "plain " }, { text: "link", hyperlink: url("javascript:x") }] }] } } } }),
      group,
      box(3, 5, 5, 5, 5, { kind: { kind: "media", value: { kind: "audio", media: 1 } }, clickAction: url("https://x") }),
    ],
    animations: [
      { id: 1, shape: 1, kind: "entrance", effect: "fade", durationMs: 500, startOn: { kind: "click", value: 12 } },
      { id: 2, shape: 2, kind: "entrance", effect: "fade", durationMs: 500, startOn: { kind: "click", value: 99 } },
      { id: 3, shape: 2, kind: "emphasis", effect: "spin", durationMs: 500, startOn: { kind: "click", value: 12 } },
    ],
  };
  const pres = { slideSize: { width: 960 * E, height: 540 * E }, slides: [slide] };

  it("a shape action covers the frame; hyperlinked text gives a region of its fragment; media shapes none", () => {
    const r = linkRegions({ deck: deckOf(pres), slide, media: new Map(), measure: estimateMeasure });
    expect(r.map((x) => [x.shape, x.fromText])).toEqual([[1, false], [2, true]]);
    expect(r[0]).toMatchObject({ x: 10, y: 20, w: 30, h: 40 });
    expect(r[1].w).toBeGreaterThan(0);
    expect(r[1].x).toBeGreaterThan(0);
  });

  it("a trigger on a group child covers the top-level group; a missing shape gets no button", () => {
    expect(triggerButtons(slide)).toEqual([{ key: "click:12", shape: 10, label: "click:12", x: 100, y: 50, w: 200, h: 80 }]);
  });
});

describe("media commands", () => {
  const m = (shape: number, effect: Animation["effect"]): Animation => ({ id: 0, shape, kind: "media", effect, durationMs: 0 });
  it.each<[string, MediaGroup[], [number, string][]]>([
    ["a media step plays", [{ animations: [] }, { animations: [], media: 5 }], [[5, "play"]]],
    ["two pauses pause then resume", [{ animations: [m(5, "mediaPlay")] }, { animations: [m(5, "mediaPause")] }, { animations: [m(5, "mediaPause")] }], [[5, "play"]]],
    ["pause after play", [{ animations: [m(5, "mediaPlay"), m(5, "mediaPause")] }], [[5, "pause"]]],
    ["stop", [{ animations: [m(5, "mediaPlay")] }, { animations: [m(5, "mediaStop")] }], [[5, "stop"]]],
    ["other classes leave media alone", [{ animations: [{ id: 0, shape: 5, kind: "entrance", effect: "fade", durationMs: 1 }] }], []],
  ])("%s", (_n, groups, out) => expect([...mediaCommands(groups)]).toEqual(out));
});
