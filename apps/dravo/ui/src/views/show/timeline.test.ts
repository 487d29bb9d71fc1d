import { describe, expect, it } from "vitest";

import type { Animation, Shape, Slide } from "../../platform/model/generated";
import { deepFreeze } from "../../render/effects/freeze";
import {
  clickGroups, firedGroups, initialStates, instancesOf, itemDurationMs, slideTimeline, stateAttributes, statesAfter, stepCount,
  triggerSequences, type ClickGroup,
} from "./timeline";

const box = { x: 0, y: 0, w: 100, h: 100 };
const textShape = (id: number, paras: [string, number?][]): Shape => ({
  id, transform: box,
  kind: { kind: "auto", value: { geometry: "rect", text: { paragraphs: paras.map(([t, level]) => ({ props: { level: level ?? 0 }, runs: [{ text: t }] })) } } },
});
const plain = (id: number): Shape => ({ id, transform: box, kind: { kind: "auto", value: { geometry: "rect" } } });
const media = (id: number, start: "onClick" | "inClickSequence"): Shape =>
  ({ id, transform: box, kind: { kind: "media", value: { kind: "audio", media: 1, start } } });

const anim = (id: number, extra: Partial<Animation> = {}): Animation =>
  ({ id, shape: 1, kind: "entrance", effect: "fade", trigger: "onClick", durationMs: 500, ...extra });
const slide = (animations: Animation[], shapes: Shape[] = [plain(1), plain(2), plain(3)]): Slide =>
  deepFreeze({ id: 1, layout: "blank", shapes, animations });

/** Each group as [start, end, animation id, paras] rows. */
const rows = (groups: readonly ClickGroup[]) =>
  groups.map((g) => g.items.map((i) => [i.start, i.end, i.animation.id, ...(i.paras ? [i.paras] : []), ...(i.bg ? ["bg"] : [])]));

describe("item times", () => {
  it.each<[string, Animation[], unknown[][]]>([
    ["A on click, B with previous after 500 ms, C after previous",
      [anim(1), anim(2, { trigger: "withPrevious", delayMs: 500, durationMs: 700 }), anim(3, { trigger: "afterPrevious", durationMs: 1000 })],
      [[], [[0, 500, 1], [500, 1200, 2], [1200, 2200, 3]]]],
    ["with previous after an after-previous one starts at that one's base",
      [anim(1), anim(2, { trigger: "afterPrevious" }), anim(3, { trigger: "withPrevious", durationMs: 200 })],
      [[], [[0, 500, 1], [500, 1000, 2], [500, 700, 3]]]],
    ["animations before the first click play in group 0",
      [anim(1, { trigger: "withPrevious" }), anim(2, { trigger: "afterPrevious", delayMs: 100 }), anim(3)],
      [[[0, 500, 1], [600, 1100, 2]], [[0, 500, 3]]]],
    ["appear and media effects take no time",
      [anim(1, { effect: "appear", durationMs: 900 }), anim(2, { kind: "media", effect: "mediaPlay", trigger: "afterPrevious", durationMs: 900 })],
      [[], [[0, 0, 1], [0, 0, 2]]]],
  ])("%s", (_n, list, want) => {
    expect(rows(slideTimeline(slide(list)))).toEqual(want);
  });

  it("group durations are the latest end", () => {
    const groups = slideTimeline(slide([anim(1, { durationMs: 2000 }), anim(2, { trigger: "withPrevious", delayMs: 100 })]));
    expect(groups.map((g) => g.durationMs)).toEqual([0, 2000]);
  });

  const words = textShape(1, [["one two"], ["three"]]);
  it.each<[string, Partial<Animation>, number]>([
    ["plain", {}, 500],
    ["letters: 11 units at 10 %", { iterate: { unit: "letter", delayPct: 10000 } }, 1000],
    ["words: 3 units at 50 %", { iterate: { unit: "word", delayPct: 50000 } }, 1000],
    ["auto-reverse doubles", { autoReverse: true }, 1000],
    ["repeated 2.5 times", { repeat: { kind: "times", value: 2500 } }, 1250],
    ["rounded to whole ms", { durationMs: 333, repeat: { kind: "times", value: 1500 } }, 500],
    ["a negative duration is none", { durationMs: -5 }, 0],
  ])("duration: %s", (_n, extra, want) => {
    expect(itemDurationMs(deepFreeze(anim(1, extra)), words)).toBe(want);
  });
});

describe("text builds", () => {
  const three = textShape(1, [["a"], [""], ["b"], ["c"]]);
  const outline = textShape(1, [["title"], ["point", 1], ["sub", 2], ["next", 1], ["top"]]);
  const build = (b: Animation["build"], extra: Partial<Animation> = {}) => deepFreeze(anim(1, { build: b, ...extra }));

  it.each<[string, Animation, Shape, unknown[]]>([
    ["no build: one instance", anim(1), three, [["onClick"]]],
    ["a build on a shape without text: one instance", build({ level: 1 }), plain(1), [["onClick"]]],
    ["a build on empty text: one instance", build({ level: 1 }), textShape(1, [[""], [""]]), [["onClick"]]],
    ["level 0: all non-empty paragraphs together", build({ level: 0 }), three, [["onClick", [0, 2, 3]]]],
    ["level 1 by first-level paragraphs, empties skipped", build({ level: 1 }), three, [["onClick", [0]], ["onClick", [2]], ["onClick", [3]]]],
    ["level 2 keeps deeper paragraphs with their parent", build({ level: 2 }), outline,
      [["onClick", [0]], ["onClick", [1, 2]], ["onClick", [3]], ["onClick", [4]]]],
    ["reversed", build({ level: 1, reverse: true }), three, [["onClick", [3]], ["onClick", [2]], ["onClick", [0]]]],
    ["background first, then the first paragraph with it", build({ level: 1, animateBackground: true }), three,
      [["onClick", "bg"], ["withPrevious", [0]], ["onClick", [2]], ["onClick", [3]]]],
    ["an after-previous build chains its paragraphs", build({ level: 1 }, { trigger: "afterPrevious" }), three,
      [["afterPrevious", [0]], ["afterPrevious", [2]], ["afterPrevious", [3]]]],
    ["a with-previous build: first with previous, then after previous", build({ level: 1 }, { trigger: "withPrevious" }), three,
      [["withPrevious", [0]], ["afterPrevious", [2]], ["afterPrevious", [3]]]],
  ])("%s", (_n, a, shape, want) => {
    expect(instancesOf(a, deepFreeze(shape)).map((i) => [i.trigger, ...(i.paras ? [i.paras] : []), ...(i.bg ? ["bg"] : [])])).toEqual(want);
  });

  it("three first-level paragraphs on an on-click fade make three click groups; with the background the shape comes first", () => {
    const shapes = [textShape(1, [["a"], ["b"], ["c"]])];
    expect(rows(slideTimeline(slide([build({ level: 1 })], shapes)))).toEqual([[], [[0, 500, 1, [0]]], [[0, 500, 1, [1]]], [[0, 500, 1, [2]]]]);
    const bg = slide([build({ level: 1, animateBackground: true })], shapes);
    expect(rows(slideTimeline(bg))).toEqual([[], [[0, 500, 1, "bg"], [0, 500, 1, [0]]], [[0, 500, 1, [1]]], [[0, 500, 1, [2]]]]);
    expect(stepCount(bg)).toBe(3);
    expect(initialStates(slide([build({ level: 1 })], shapes)).get(1)).toMatchObject({ visible: true, hiddenParas: [0, 1, 2] });
    expect(initialStates(bg).get(1)).toMatchObject({ visible: false, hiddenParas: [0, 1, 2] });
    expect(statesAfter(bg, 2).get(1)).toMatchObject({ visible: true, hiddenParas: [1, 2] });
    expect(statesAfter(bg, 4).get(1)).toMatchObject({ visible: true, hiddenParas: [] });
  });
});

describe("media in the click sequence", () => {
  it("adds one empty group per top-level clip that plays in the click sequence, in shape order", () => {
    const s = slide([anim(1)], [plain(1), media(5, "inClickSequence"), media(6, "onClick"), media(7, "inClickSequence")]);
    expect(slideTimeline(s).map((g) => [g.items.length, g.media])).toEqual([[0, undefined], [1, undefined], [0, 5], [0, 7]]);
    expect(stepCount(s)).toBe(3);
  });
});

describe("trigger sequences", () => {
  const click = (v: number) => ({ kind: "click", value: v }) as const;
  const list = [
    anim(1), anim(2, { shape: 2, startOn: click(9), trigger: "withPrevious" }), anim(3, { shape: 3, startOn: click(9) }),
    anim(4, { shape: 3, startOn: { kind: "bookmark", value: { shape: 5, name: "intro" } }, trigger: "afterPrevious", effect: "spin", kind: "emphasis" }),
  ];
  const s = slide(list);

  it("groups the triggered animations by key, the first forced on click, the main sequence without them", () => {
    const seqs = triggerSequences(s);
    expect(seqs.map((q) => [q.key, rows(q.groups)])).toEqual([
      ["click:9", [[[0, 500, 2]], [[0, 500, 3]]]],
      ["bmk:5:intro", [[[0, 500, 4]]]],
    ]);
    expect(rows(slideTimeline(s))).toEqual([[], [[0, 500, 1]]]);
  });

  it("the n-th firing of a key plays its n-th group; more firings do nothing", () => {
    const seqs = triggerSequences(s);
    const ids = (gs: ClickGroup[]) => gs.map((g) => g.items.map((i) => i.animation.id));
    expect(ids(firedGroups(seqs, ["click:9", "bmk:5:intro", "click:9", "click:9", "click:1"]))).toEqual([[2], [4], [3]]);
  });

  it("fired groups count in the state once a main group has played", () => {
    expect(statesAfter(s, 0, ["click:9"]).get(2)!.visible).toBe(false);
    expect(statesAfter(s, 1, ["click:9"]).get(2)!.visible).toBe(true);
    expect(statesAfter(s, 1, ["click:9"]).get(3)!.visible).toBe(false);
  });

  it("a triggered sequence starting on click drops no real group", () => {
    const groups = clickGroups(instancesOf(anim(1, { trigger: "afterPrevious" }), plain(1)), [plain(1)], true);
    expect(rows(groups)).toEqual([[[0, 500, 1]]]);
  });
});

describe("resting states", () => {
  it.each<[string, Partial<Animation>, object]>([
    ["an entrance shows the shape", {}, { visible: true }],
    ["an entrance with rewind leaves it hidden", { rewind: true }, { visible: false }],
    ["an exit hides it", { kind: "exit" }, { visible: false }],
    ["an exit with rewind shows it", { kind: "exit", rewind: true }, { visible: true }],
    ["spin ×2.5 rests at +360", { kind: "emphasis", effect: "spin", durationMs: 2000, repeat: { kind: "times", value: 2500 } }, { rotation: 360 }],
    ["spin by a stated amount", { kind: "emphasis", effect: "spin", amount: -90 }, { rotation: -90 }],
    ["grow 150 %", { kind: "emphasis", effect: "growShrink" }, { scale: 1.5 }],
    ["transparency 50 %", { kind: "emphasis", effect: "transparency" }, { opacity: 0.5 }],
    ["fill colour default red", { kind: "emphasis", effect: "fillColor" }, { fill: "#FF0000" }],
    ["object colour stated", { kind: "emphasis", effect: "objectColor", color: "00ff00" }, { fill: "#00FF00" }],
    ["line colour", { kind: "emphasis", effect: "lineColor", color: "123456" }, { line: "#123456" }],
    ["brush colour on the font", { kind: "emphasis", effect: "brushColor" }, { font: "#FF0000" }],
    ["desaturate", { kind: "emphasis", effect: "desaturate" }, { filter: "gray" }],
    ["lighten", { kind: "emphasis", effect: "lighten" }, { filter: "lighten" }],
    ["bold reveal", { kind: "emphasis", effect: "boldReveal" }, { bold: true }],
    ["underline", { kind: "emphasis", effect: "underline" }, { underline: true }],
    ["auto-reverse leaves no trace", { kind: "emphasis", effect: "growShrink", autoReverse: true }, { scale: 1 }],
    ["a path adds its end point", { kind: "path", effect: "pathLines", direction: "right" }, { dx: 0.25, dy: 0 }],
    ["a custom path", { kind: "path", effect: "pathCustom", path: "M 0 0 L 0.1 0.2 E" }, { dx: 0.1, dy: 0.2 }],
    ["an unparsable path moves nothing", { kind: "path", effect: "pathCustom", path: "M 0 0 Q 1 1" }, { visible: true, scale: 1 }],
  ])("%s", (_n, extra, want) => {
    const a = anim(1, extra);
    const state = statesAfter(slide([a]), 2).get(1)!;
    expect(state).toMatchObject(want);
    if (!("dx" in want)) expect(state.dx).toBeUndefined();
  });

  it("the first animation of a shape decides its initial visibility; others start resting", () => {
    const s = slide([anim(1, { shape: 1, kind: "emphasis", effect: "spin" }), anim(2, { shape: 1 }), anim(3, { shape: 2, kind: "exit" }), anim(4, { shape: 3 })]);
    const init = initialStates(s);
    expect([1, 2, 3].map((id) => init.get(id)!.visible)).toEqual([true, true, false]);
  });

  it("an animation of a missing shape stays inert", () => {
    const s = slide([anim(1, { shape: 99, build: { level: 1 } })]);
    expect(rows(slideTimeline(s))).toEqual([[], [[0, 500, 1]]]);
    expect(statesAfter(s, 2).get(99)!.visible).toBe(true);
  });

  it("two paths add up and the diagnostic texts follow the states", () => {
    const shapes = [plain(1), textShape(2, [["a"], ["b"]]), plain(3)];
    const s = slide([
      anim(1, { kind: "path", effect: "pathLines", direction: "right" }),
      anim(2, { kind: "path", effect: "pathCustom", path: "M 0 0 L -0.1 0.05", trigger: "afterPrevious" }),
      anim(3, { shape: 2, build: { level: 1 } }),
      anim(4, { shape: 3 }),
    ], shapes);
    expect(stateAttributes(statesAfter(s, 1))).toEqual({ hiddenShapes: "3", hiddenParas: "2:0,1", moved: "" });
    expect(stateAttributes(statesAfter(s, 3))).toEqual({ hiddenShapes: "3", hiddenParas: "2:1", moved: "1:0.150,0.050" });
  });
});
