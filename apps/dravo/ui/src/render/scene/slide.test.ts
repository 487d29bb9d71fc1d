import { describe, expect, it } from "vitest";

import type { Background, Layout, PresentationData, Shape, Slide, SlideMaster } from "../../platform/model/generated";
import { backgroundOf, buildSlideScene, deckOf, inheritedShapes, shownSlideNumber, slideDeck, slideNumberOf, type SceneNode } from "./slide";
import { estimateMeasure } from "./text_style";

const tr = (x = 0, y = 0, w = 95250, h = 47625) => ({ x, y, w, h });
const rect = (id: number, extra: Partial<Shape> = {}): Shape => ({
  id, transform: tr(), kind: { kind: "auto", value: { geometry: "rect" } }, fill: { kind: "solid", value: { kind: "rgb", value: "FF0000" } }, ...extra,
});
const solid = (value: string): Background => ({ kind: "fill", value: { kind: "solid", value: { kind: "rgb", value } } });
const master: SlideMaster = { background: solid("111111"), shapes: [rect(100), rect(101, { hidden: true })] };
const layouts: Layout[] = [
  { kind: "title", background: solid("222222"), shapes: [rect(200)] },
  { kind: "blank", shapes: [rect(300)], showMasterShapes: false },
  { kind: "obj" },
];
const pres = (slides: Slide[], extra: Partial<PresentationData> = {}): PresentationData => ({
  slideSize: { width: 9525 * 100, height: 9525 * 50 }, slides, master, layouts, ...extra,
});

const find = (n: SceneNode, pred: (n: SceneNode) => boolean): SceneNode[] =>
  [...(pred(n) ? [n] : []), ...(n.children ?? []).flatMap((c) => find(c, pred))];

describe("backgrounds and inherited shapes", () => {
  const deck = deckOf(pres([]));
  it.each<[string, Partial<Slide>, "master" | "layout" | undefined, string]>([
    ["the slide's own", { layout: "title", background: solid("333333") }, undefined, "333333"],
    ["the layout's", { layout: "title" }, undefined, "222222"],
    ["the master's under a layout without one", { layout: "obj" }, undefined, "111111"],
    ["the layout view ignores the slide's", { layout: "title", background: solid("333333") }, "layout", "222222"],
    ["the master view", { layout: "title" }, "master", "111111"],
  ])("%s", (_n, s, design, want) => {
    const bg = backgroundOf(deck, { id: 1, ...s } as Slide, design);
    expect(bg).toEqual(solid(want));
  });
  it("no master gives white", () => {
    expect(backgroundOf(deckOf(pres([], { master: null })), { id: 1, layout: "obj" }, undefined)).toEqual(solid("FFFFFF"));
  });
  it.each<[string, Partial<Slide>, "master" | "layout" | undefined, number[]]>([
    ["master then layout", { layout: "title" }, undefined, [100, 101, 200]],
    ["a layout hiding master shapes keeps its own", { layout: "blank" }, undefined, [300]],
    ["a slide hiding master shapes shows none", { layout: "title", showMasterShapes: false }, undefined, []],
    ["the master view shows the master's alone", { layout: "title" }, "master", [100, 101]],
  ])("%s", (_n, s, design, want) => {
    expect(inheritedShapes(deck, { id: 1, ...s } as Slide, design).map((x) => x.id)).toEqual(want);
  });
});

describe("decks and designs", () => {
  it("the deck is reused while its parts are the same objects", () => {
    const p = pres([{ id: 1, layout: "title" }]);
    expect(deckOf(p)).toBe(deckOf({ ...p, slides: [{ id: 1, layout: "obj" }] }));
    expect(deckOf(p)).not.toBe(deckOf({ ...p, layouts: [...layouts] }));
  });
  it("a slide's design replaces master, layouts and theme only when it exists", () => {
    const other = { id: 5, master: { background: solid("ABCDEF") }, layouts: [], theme: { name: "x" } } as never;
    const deck = deckOf(pres([{ id: 1, layout: "title" }], { designs: [other] }));
    expect(slideDeck(deck, { id: 1, layout: "title", design: 5 }, undefined).master).toEqual({ background: solid("ABCDEF") });
    expect(slideDeck(deck, { id: 1, layout: "title", design: 9 }, undefined)).toBe(deck);
    expect(slideDeck(deck, { id: 1, layout: "title", design: 5 }, "layout")).toBe(deck);
    // The slides of one design are drawn with one deck object, so that what is kept by it stays.
    expect(slideDeck(deck, { id: 2, layout: "obj", design: 5 }, undefined)).toBe(slideDeck(deck, { id: 1, layout: "title", design: 5 }, undefined));
  });
  it("slide numbers follow the order; master and layout views have none", () => {
    const deck = deckOf(pres([{ id: 7, layout: "obj" }, { id: 3, layout: "obj" }]));
    expect(slideNumberOf(deck, { id: 3, layout: "obj" }, undefined)).toBe(2);
    expect(slideNumberOf(deck, { id: 3, layout: "obj" }, "layout")).toBeNull();
    expect(slideNumberOf(deck, { id: 9, layout: "obj" }, undefined)).toBeNull();
  });
  describe("the number a slide's drawing shows", () => {
    const numbered = (id: number): Shape => ({ id, transform: tr(), kind: { kind: "auto", value: { geometry: "rect", text: { paragraphs: [{ runs: [{ text: "1", field: { kind: "slideNumber" } }] }] } } } });
    const numberedLayouts: Layout[] = [{ kind: "title", shapes: [numbered(200)] }, { kind: "obj" }];
    it.each<[string, Slide, Partial<PresentationData>, "layout" | undefined, ReadonlyMap<number, Shape> | undefined, number | null]>([
      ["none: no shape holds the field", { id: 3, layout: "obj", shapes: [rect(1)] }, {}, undefined, undefined, null],
      ["its own shape's", { id: 3, layout: "obj", shapes: [rect(1), numbered(2)] }, {}, undefined, undefined, 2],
      ["its layout's shape's", { id: 3, layout: "title" }, { layouts: numberedLayouts }, undefined, undefined, 2],
      ["its master's shape's", { id: 3, layout: "obj" }, { master: { shapes: [numbered(100)] } }, undefined, undefined, 2],
      ["none where the master's shapes are not drawn", { id: 3, layout: "obj", showMasterShapes: false }, { master: { shapes: [numbered(100)] } }, undefined, undefined, null],
      ["that of a shape drawn in place of its own", { id: 3, layout: "obj", shapes: [rect(1)] }, {}, undefined, new Map([[1, numbered(1)]]), 2],
      ["none in a layout's view", { id: 3, layout: "obj", shapes: [numbered(2)] }, {}, "layout", undefined, null],
    ])("%s", (_what, slide, extra, design, overrides, want) => {
      const deck = deckOf(pres([{ id: 7, layout: "obj" }, slide], extra));
      expect(shownSlideNumber(deck, slide, design, overrides)).toBe(want);
    });
  });
});

describe("scene composition", () => {
  const slide: Slide = {
    id: 1, layout: "title",
    shapes: [
      rect(1),
      rect(2, { hidden: true }),
      { id: 3, transform: { ...tr(), rotationDeg: 90, flipH: true }, kind: { kind: "group", value: { children: [rect(4), rect(5, { hidden: true })] } } },
      { id: 6, transform: { ...tr(), flipH: true }, kind: { kind: "table", value: { rows: [], cols: [], cells: [] } } },
    ],
  };
  const scene = (extra: object = {}) => buildSlideScene({ deck: deckOf(pres([slide])), slide, media: new Map(), measure: estimateMeasure, ...extra });

  it("a chart frame carries the chart texts in the page's language", () => {
    const chart = { id: 7, transform: tr(), kind: { kind: "chart", value: { chart: { kind: { type: "unsupported", kind: "x", xml: "" } }, data: { categories: [], series: [] } } } } as unknown as Shape;
    const one: Slide = { id: 1, layout: "title", shapes: [chart] };
    const build = (translate?: (k: string) => string) =>
      find(buildSlideScene({ deck: deckOf(pres([one])), slide: one, media: new Map(), measure: estimateMeasure, ...(translate ? { translate } : {}) }), (n) => n.type === "Chart")[0];
    const german = (k: string) => (k === "dravo.chart.lbl.unsupported" ? "Nicht darstellbar ({kind})" : k);
    expect(build(german).attrs.labels).toMatchObject({ unsupported: "Nicht darstellbar ({kind})", axisTitle: "Axis Title" });
    expect(build().attrs.labels).toMatchObject({ unsupported: "This chart type ({kind}) cannot be displayed" });
    expect(build(german).attrs.labels).toBe(build(german).attrs.labels);
  });

  it("background, inherited shapes under master-shapes, then visible slide shapes with their ids", () => {
    const s = scene();
    expect(s.children![0].attrs).toMatchObject({ name: "slide-background", width: 100, height: 50, fill: "#222222", "data-bg": "222222" });
    expect(s.children![1].attrs.name).toBe("master-shapes");
    expect(s.children![1].children!.map((c) => c.attrs.shapeId)).toEqual([100, 101, 200]);
    expect(s.children![1].children!.every((c) => c.attrs.name === "child" && c.attrs.id === undefined)).toBe(true);
    expect(s.children!.slice(2).map((c) => c.attrs.id)).toEqual(["shape-1", "shape-3", "shape-6"]);
  });
  it("a group turns about its centre, its flip group mirrors the visible children; tables are never flipped", () => {
    const group = find(scene(), (n) => n.attrs.id === "shape-3")[0];
    expect(group.attrs).toMatchObject({ x: 5, y: 2.5, offsetX: 5, offsetY: 2.5, rotation: 90, shapeKind: "group" });
    expect(group.children![0].attrs.scaleX).toBe(-1);
    expect(group.children![0].children!.map((c) => c.attrs.shapeId)).toEqual([4]);
    const table = find(scene(), (n) => n.attrs.id === "shape-6")[0];
    expect(find(table, (n) => n.attrs.scaleX === -1)).toEqual([]);
  });
  it("an override replaces a top-level shape; interactive scenes make them draggable", () => {
    const s = scene({ overrides: new Map([[1, rect(1, { fill: { kind: "solid", value: { kind: "rgb", value: "00FF00" } } })]]), interactive: true });
    const node = find(s, (n) => n.attrs.id === "shape-1")[0];
    expect(node.attrs).toMatchObject({ draggable: true, listening: true });
    expect(find(node, (n) => n.type === "Rect")[0].attrs.fill).toBe("#00FF00");
    expect(find(s, (n) => n.attrs.name === "master-shapes")[0].children!.every((c) => c.attrs.listening === false)).toBe(true);
  });
  it("before the outline arrives an ellipse is an ellipse and other presets a rectangle; after it, the real path", () => {
    const ell: Shape = { id: 9, transform: tr(), kind: { kind: "auto", value: { geometry: "ellipse" } } };
    const arrow: Shape = { id: 10, transform: tr(), kind: { kind: "auto", value: { geometry: "rightArrow" } } };
    const sl: Slide = { id: 1, layout: "obj", shapes: [ell, arrow] };
    const deck = deckOf(pres([sl]));
    const before = buildSlideScene({ deck, slide: sl, media: new Map() });
    expect(find(find(before, (n) => n.attrs.id === "shape-9")[0], (n) => n.type === "Ellipse")).toHaveLength(1);
    expect(find(find(before, (n) => n.attrs.id === "shape-10")[0], (n) => n.type === "Rect")[0].attrs.fill).toBe("rgba(0,0,0,0)");
    const answer = { paths: [{ w: 1, h: 1, fill: true, stroke: true, darken: 0.4, commands: [{ kind: "moveTo", x: 0, y: 0 }, { kind: "lineTo", x: 9525, y: 0 }, { kind: "close" }] }], sites: [], textRect: { l: 0, t: 0, r: 95250, b: 47625 }, handles: [] };
    const after = buildSlideScene({ deck, slide: sl, media: new Map(), paths: { get: () => answer } });
    const path = find(find(after, (n) => n.attrs.id === "shape-10")[0], (n) => n.attrs.name === "geometry")[0];
    expect(path.attrs).toMatchObject({ data: "M0 0L1 0Z", fill: "rgba(0,0,0,0)" });
  });
  it("a connector whose points coincide draws its arrowhead pointing right", () => {
    const c: Shape = {
      id: 11, transform: tr(0, 0, 0, 0), kind: { kind: "connector", value: { tail: { kind: "triangle" } } },
      line: { fill: { kind: "solid", value: { kind: "rgb", value: "0000FF" } }, width: 9525 },
    };
    const sl: Slide = { id: 1, layout: "obj", shapes: [c] };
    const s = buildSlideScene({ deck: deckOf(pres([sl])), slide: sl, media: new Map() });
    const head = find(s, (n) => n.type === "Line" && n.attrs.closed === true)[0];
    expect(head.attrs).toMatchObject({ points: [0, 0, -3, 1.5, -3, -1.5], fill: "#0000FF", listening: false });
  });
  it("a shape nothing changed keeps its node across rebuilds; a changed input builds it again", () => {
    const text = (id: number): Shape => ({ id, transform: tr(0, 0, 952500, 476250), kind: { kind: "auto", value: { geometry: "rect", text: { paragraphs: [{ runs: [{ text: "Hi" }] }] } } } });
    const a = text(12), b = text(13);
    const deck = deckOf(pres([]));
    const media = new Map<number, string>();
    const nodeOf = (root: SceneNode, id: number) => find(root, (n) => n.attrs.id === `shape-${id}`)[0];
    const build = (slide: Slide, extra: Partial<Parameters<typeof buildSlideScene>[0]> = {}) =>
      buildSlideScene({ deck, slide, media, measure: estimateMeasure, ...extra });
    const first = build({ id: 1, layout: "obj", shapes: [a, b] });
    const moved = { ...b, transform: { ...b.transform, x: 9525 } };
    const second = build({ id: 1, layout: "obj", shapes: [a, moved] });
    expect(nodeOf(second, 12)).toBe(nodeOf(first, 12));
    expect(nodeOf(second, 13)).not.toBe(nodeOf(first, 13));
    const slide: Slide = { id: 1, layout: "obj", shapes: [a, moved] };
    for (const changed of [{ hiddenText: 12 }, { interactive: true }, { revision: "1:0:0" }, { language: "de" }]) {
      expect(nodeOf(build(slide, changed), 12)).not.toBe(nodeOf(second, 12));
    }
    // Hiding another shape's text leaves this one's node alone.
    const plain = nodeOf(build(slide), 12);
    expect(nodeOf(build(slide, { hiddenText: 13 }), 12)).toBe(plain);
  });
  it("a deck made again for another slide order keeps the nodes; another number or design part builds them again", () => {
    const text: Shape = { id: 12, transform: tr(0, 0, 952500, 476250), kind: { kind: "auto", value: { geometry: "rect", text: { paragraphs: [{ runs: [{ text: "Hi" }] }] } } } };
    const body = (runs: object[]) => ({ kind: "auto", value: { geometry: "rect", text: { paragraphs: [{ runs }] } } });
    const numbered: Shape = { id: 13, transform: tr(0, 0, 952500, 476250), kind: body([{ text: "Page " }, { text: "1", field: { kind: "slideNumber" } }]) } as Shape;
    // A group and a table showing the number through a member and a cell.
    const group: Shape = { id: 14, transform: tr(), kind: { kind: "group", value: { children: [{ ...numbered, id: 15 }] } } };
    const table: Shape = {
      id: 16, transform: tr(),
      kind: { kind: "table", value: { rows: [{ height: 9525 }], cols: [{ width: 9525 }], cells: [[{ text: { paragraphs: [{ runs: [{ text: "x", field: { kind: "slideNumber" } }] }] } }]] } },
    };
    const slide: Slide = { id: 1, layout: "obj", shapes: [text, numbered, group, table] };
    const other: Slide = { id: 2, layout: "obj" };
    const base = pres([slide, other]);
    const media = new Map<number, string>();
    const nodesOf = (p: PresentationData) => {
      const root = buildSlideScene({ deck: deckOf(p), slide, media, measure: estimateMeasure });
      return [12, 13, 14, 16].map((id) => find(root, (n) => n.attrs.id === `shape-${id}`)[0]);
    };
    const texts = (n: SceneNode) => find(n, (x) => x.type === "Text").map((x) => x.attrs.text).join("");
    const first = nodesOf(base);
    expect(texts(first[1])).toBe("Page 1");
    // A slide added after it, then taken away again: the same number, the same parts.
    expect(nodesOf({ ...base, slides: [slide, other, { id: 3, layout: "obj" }] })).toEqual(first);
    expect(nodesOf({ ...base, slides: [slide] }).map((n, i) => n === first[i])).toEqual([true, true, true, true]);
    // A slide added before it: only the shapes that show its number are built again, with the new one.
    const moved = nodesOf({ ...base, slides: [other, slide] });
    expect(moved.map((n, i) => n === first[i])).toEqual([true, false, false, false]);
    expect(texts(moved[1])).toBe("Page 2");
    expect(texts(moved[2])).toBe("Page 2");
    // Another master: the text's styles may be others.
    expect(nodesOf({ ...base, master: { ...master } })[0]).not.toBe(first[0]);
  });
  it.each([["a source that counts its changes", true], ["a source without a count", false]])("outlines that arrive make again only the nodes drawn without them (%s)", (_what, counted) => {
    const star = (id: number, geometry = "star5"): Shape => ({ id, transform: tr(0, 0, 952500, 476250), kind: { kind: "auto", value: { geometry } } } as Shape);
    const group: Shape = { id: 30, transform: tr(0, 0, 952500, 476250), kind: { kind: "group", value: { children: [star(31, "heart")] } } };
    const slide: Slide = { id: 1, layout: "obj", shapes: [star(20), star(21, "moon"), group] };
    const deck = deckOf(pres([slide]));
    // An outline source that holds what arrived and asks for nothing.
    const held = new Map<string, unknown>();
    const outline = (d: string) => ({ paths: [{ commands: [{ kind: "moveTo", x: 0, y: 0 }, { kind: "lineTo", x: 9525 * Number(d), y: 0 }] }] });
    let version = 0;
    const arrive = (kind: string, d: string) => {
      held.set(kind, outline(d));
      version++;
    };
    const paths = { get: (q: { kind: { value: unknown } }) => held.get(String(q.kind.value)) };
    if (counted) Object.defineProperty(paths, "version", { get: () => version });
    const media = new Map<number, string>();
    const nodes = () => {
      const root = buildSlideScene({ deck, slide, media, measure: estimateMeasure, paths });
      return [20, 21, 30].map((id) => find(root, (n) => n.attrs.id === `shape-${id}`)[0]);
    };
    const first = nodes();
    expect(nodes().map((n, i) => n === first[i])).toEqual([true, true, true]);
    arrive("moon", "7");
    const second = nodes();
    expect(second.map((n, i) => n === first[i])).toEqual([true, false, true]);
    expect(find(second[1], (n) => n.attrs.name === "geometry")[0].attrs.data).toContain("7");
    // A group's member counts for the group.
    arrive("heart", "5");
    expect(nodes().map((n, i) => n === second[i])).toEqual([true, true, false]);
  });
  it("a flipped shape keeps its text outside the flip group; hidden text is left out", () => {
    const t: Shape = {
      id: 12, transform: { ...tr(0, 0, 952500, 476250), flipH: true },
      kind: { kind: "auto", value: { geometry: "rect", text: { paragraphs: [{ runs: [{ text: "Hi" }] }] } } },
    };
    const sl: Slide = { id: 1, layout: "obj", shapes: [t] };
    const deck = deckOf(pres([sl]));
    const node = find(buildSlideScene({ deck, slide: sl, media: new Map(), measure: estimateMeasure }), (n) => n.attrs.id === "shape-12")[0];
    expect(node.children!.map((c) => c.attrs.name ?? (c.attrs.scaleX === -1 ? "flip" : "?"))).toEqual(["flip", "text"]);
    expect(find(node, (n) => n.type === "Text")[0].attrs).toMatchObject({ text: "Hi", para: 0 });
    const hidden = find(buildSlideScene({ deck, slide: sl, media: new Map(), hiddenText: 12 }), (n) => n.type === "Text");
    expect(hidden).toEqual([]);
  });
  it("an empty title shows its layout's prompt on the stage only", () => {
    const title: Shape = { id: 13, transform: tr(0, 0, 952500, 476250), placeholder: "title", kind: { kind: "auto", value: { geometry: "rect", text: { paragraphs: [{ runs: [] }] } } } };
    const lay: Layout[] = [{ kind: "obj", placeholders: [{ kind: "title", transform: tr(), prompt: "Own prompt" }] }];
    const sl: Slide = { id: 1, layout: "obj", shapes: [title] };
    const deck = deckOf(pres([sl], { layouts: lay }));
    const texts = (prompts: boolean) => find(buildSlideScene({ deck, slide: sl, media: new Map(), prompts, measure: estimateMeasure }), (n) => n.type === "Text").map((n) => n.attrs.text);
    expect(texts(true).join(" ")).toBe("Own prompt");
    expect(texts(false)).toEqual([]);
  });
  it("lays a layout's prompt out once for every slide of it, and anew where the prompt or the box differs", () => {
    const title = (id: number, w = 952500): Shape => ({ id, transform: tr(0, 0, w, 476250), placeholder: "title", kind: { kind: "auto", value: { geometry: "rect", text: { paragraphs: [{ runs: [] }] } } } });
    const lay: Layout[] = [
      { kind: "obj", placeholders: [{ kind: "title", transform: tr(), prompt: "Shared prompt" }] },
      { kind: "title", placeholders: [{ kind: "title", transform: tr(), prompt: "Other prompt" }] },
    ];
    const slides: Slide[] = [
      { id: 1, layout: "obj", shapes: [title(21)] }, { id: 2, layout: "obj", shapes: [title(22)] },
      { id: 3, layout: "title", shapes: [title(23)] }, { id: 4, layout: "obj", shapes: [title(24, 1905000)] },
    ];
    const deck = deckOf(pres(slides, { layouts: lay }));
    let measured: string[] = [];
    const measure = (text: string, font: string) => (measured.push(text), estimateMeasure(text, font));
    const shown = (slide: Slide) => {
      measured = [];
      const texts = find(buildSlideScene({ deck, slide, media: new Map(), prompts: true, measure }), (n) => n.type === "Text").map((n) => n.attrs.text);
      return { texts: texts.join(" "), measured: measured.length > 0 };
    };
    expect(shown(slides[0])).toEqual({ texts: "Shared prompt", measured: true });
    expect(shown(slides[1])).toEqual({ texts: "Shared prompt", measured: false });
    expect(shown(slides[2])).toEqual({ texts: "Other prompt", measured: true });
    expect(shown(slides[3])).toEqual({ texts: "Shared prompt", measured: true });
  });
  it("a missing picture shows grey; a picture background waits for its medium", () => {
    const pic: Shape = { id: 14, transform: tr(), kind: { kind: "picture", value: { media: 99 } } };
    const sl: Slide = { id: 1, layout: "obj", shapes: [pic], background: { kind: "picture", value: { media: 98 } } };
    const s = buildSlideScene({ deck: deckOf(pres([sl])), slide: sl, media: new Map() });
    expect(s.children![0].attrs).toMatchObject({ fill: "#ffffff", "data-bg": "picture" });
    expect(find(s, (n) => n.attrs.name === "slide-background-picture")).toEqual([]);
    expect(find(s, (n) => n.attrs.fill === "#e5e7eb")).toHaveLength(1);
  });
});

describe("table nodes", () => {
  const black = { fill: { kind: "solid", value: { kind: "rgb", value: "000000" } }, width: 28575, compound: "double" } as const;
  const cell = (text: string, extra: object = {}) => ({ text: { props: { insets: { left: 0, top: 0, right: 0, bottom: 0 } }, paragraphs: [{ runs: [{ text }] }] }, ...extra });
  const table = {
    rows: [{ height: 9525 * 40 }], cols: [{ width: 9525 * 50 }, { width: 9525 * 50 }], styleId: "{builtin}",
    cells: [[cell("a", { fill: { kind: "solid", value: { kind: "rgb", value: "00FF00" } }, borders: { top: black } }), cell("b")]],
  };
  const shape = { id: 20, transform: { x: 0, y: 0, w: 9525 * 100, h: 9525 * 40, flipH: true }, kind: { kind: "table", value: table } } as Shape;
  const sl: Slide = { id: 1, layout: "obj", shapes: [shape] };
  const deck = deckOf(pres([sl]));
  const builtIn = [{ id: "{BUILTIN}", name: "b", whole: { fill: { kind: "solid", value: { kind: "rgb", value: "CCCCCC" } } } }] as never[];
  const build = (extra: object = {}) => buildSlideScene({ deck, slide: sl, media: new Map(), measure: estimateMeasure, builtInTableStyles: builtIn, ...extra });

  it("fills cells from the cell or its built-in style, draws text and splits a double border", () => {
    const t = find(build(), (n) => n.attrs.name === "table")[0];
    expect(t.children![0].attrs).toMatchObject({ name: "table-hit", width: 100, height: 40 });
    expect(find(t, (n) => n.attrs.name === "table-cell").map((n) => n.attrs.fill)).toEqual(["#00FF00", "#CCCCCC"]);
    expect(find(t, (n) => n.type === "Text").map((n) => n.attrs.text)).toEqual(["a", "b"]);
    const lines = find(t, (n) => n.type === "Line").map((n) => n.attrs.points as number[]);
    expect(lines).toHaveLength(2);
    lines.forEach((p, i) => expect(p[1]).toBeCloseTo(i === 0 ? -1 : 1, 9));
  });
  it("the cell being edited hides only its text", () => {
    const t = find(build({ hiddenText: 20, hiddenCell: { row: 0, col: 1 } }), (n) => n.attrs.name === "table")[0];
    expect(find(t, (n) => n.type === "Text").map((n) => n.attrs.text)).toEqual(["a"]);
  });
});

describe("pictures and media frames", () => {
  const sl = (shapes: Shape[]): Slide => ({ id: 1, layout: "obj", shapes });
  const box = { x: 0, y: 0, w: 9525 * 40, h: 9525 * 10 };
  const draw = (s: Shape, media = new Map<number, string>(), paths?: { get: () => unknown }) =>
    buildSlideScene({ deck: deckOf(pres([sl([s])])), slide: sl([s]), media, ...(paths ? { paths } : {}) });

  it("a video without poster in a 40 × 10 box draws a disc of radius 4", () => {
    const v = { id: 1, transform: box, kind: { kind: "media", value: { kind: "video", media: 3 } } } as Shape;
    const frame = find(draw(v), (n) => n.attrs.name === "media-placeholder")[0];
    expect(frame.attrs["data-media"]).toBe("video");
    expect(find(frame, (n) => n.type === "Ellipse")[0].attrs).toMatchObject({ x: 20, y: 5, radiusX: 4, radiusY: 4 });
  });
  it("a loaded poster replaces the placeholder; audio draws its loudspeaker", () => {
    const v = { id: 1, transform: box, kind: { kind: "media", value: { kind: "audio", media: 3, poster: 4 } } } as Shape;
    expect(find(draw(v, new Map([[4, "data:p"]])), (n) => n.attrs.name === "media-poster")[0].attrs.url).toBe("data:p");
    const a = find(draw(v), (n) => n.attrs.name === "media-placeholder")[0];
    expect(a.attrs["data-media"]).toBe("audio");
    expect((find(a, (n) => n.type === "Line")[0].attrs.points as number[]).slice(0, 2)).toEqual([16, 3.5]);
  });
  it("an ellipse picture clips to the ellipse before its outline arrives, and to the outline after", () => {
    const p = { id: 1, transform: box, kind: { kind: "picture", value: { media: 9, props: { geometry: "ellipse", transparency: 0.5, shadow: { color: { kind: "rgb", value: "102030" }, alpha: 0.4, blur: 0, distance: 0, directionDeg: 0 } } } } } as Shape;
    const before = find(draw(p, new Map([[9, "data:x"]])), (n) => n.attrs.name === "picture")[0];
    expect(before.attrs).toMatchObject({ opacity: 0.5, "data-filter": "1" });
    expect(before.children![1].attrs.clipEllipse).toEqual({ x: 20, y: 5, radiusX: 20, radiusY: 5 });
    expect(find(before.children![0], (n) => n.type === "Ellipse")[0].attrs).toMatchObject({ shadowColor: "#102030", shadowOpacity: 0.4 });
    expect(find(before, (n) => n.attrs.name === "picture-image")[0].attrs).toMatchObject({ url: "data:x", media: 9 });
    const answer = { paths: [{ w: 1, h: 1, fill: true, stroke: true, commands: [{ kind: "moveTo", x: 0, y: 0 }, { kind: "lineTo", x: 9525, y: 0 }] }], sites: [], textRect: { l: 0, t: 0, r: 1, b: 1 }, handles: [] };
    const after = find(draw(p, new Map(), { get: () => answer }), (n) => n.attrs.name === "picture")[0];
    expect(after.children![1].attrs.clipPath).toBe("M0 0L1 0");
    expect(find(after, (n) => n.attrs.fill === "#e5e7eb")).toHaveLength(1);
  });
});

describe("bad input draws a fallback", () => {
  it("an unknown preset, missing media, a broken answer and a huge word still build", () => {
    const big = { x: 0, y: 0, w: 9525 * 200, h: 9525 * 100 };
    const shapes = [
      { id: 1, transform: big, kind: { kind: "auto", value: { geometry: "noSuchPreset" } } },
      { id: 2, transform: big, kind: { kind: "picture", value: { media: 404 } } },
      { id: 3, transform: big, kind: { kind: "media", value: { kind: "video", media: 404, poster: 405 } } },
      { id: 4, transform: big, kind: { kind: "auto", value: { geometry: "rect", text: { paragraphs: [{ runs: [{ text: "w".repeat(100000) }] }] } } } },
      { id: 5, transform: big, kind: { kind: "connector", value: { head: { kind: "oval" } } } },
    ] as Shape[];
    const sl: Slide = { id: 1, layout: "obj", shapes, background: { kind: "pattern", value: { preset: "nope", fg: { kind: "auto" }, bg: { kind: "auto" } } } };
    const s = buildSlideScene({ deck: deckOf(pres([sl])), slide: sl, media: new Map(), measure: estimateMeasure, paths: { get: () => ({ paths: "broken" }) } });
    expect(s.children!.filter((c) => c.attrs.name === "shape").map((c) => c.attrs.id)).toEqual(["shape-1", "shape-2", "shape-3", "shape-4", "shape-5"]);
    expect(find(s, (n) => n.attrs.id === "shape-1")[0].children![0].children![0].type).toBe("Rect");
    expect(find(s, (n) => n.attrs.name === "slide-background-picture")[0].attrs.url).toMatch(/^data:image\/svg\+xml,/);
    expect(find(s, (n) => n.type === "Text").length).toBeGreaterThan(100);
  });
});

describe("a shape only moved or turned", () => {
  const shape: Shape = {
    id: 7, transform: tr(9525, 9525, 952500, 476250), kind: { kind: "auto", value: { geometry: "rect", text: { paragraphs: [{ runs: [{ text: "Hi" }] }] } } },
    fill: { kind: "solid", value: { kind: "rgb", value: "FF0000" } },
  };
  const deck = deckOf(pres([]));
  const media = new Map<number, string>();
  const nodeOf = (s: Shape, extra: object = {}) =>
    find(buildSlideScene({ deck, slide: { id: 1, layout: "obj", shapes: [s] }, media, measure: estimateMeasure, ...extra }), (n) => n.attrs.id === "shape-7")[0];
  // The same shape read afresh: nothing of it shared with what was drawn before.
  const fresh = (s: Shape, extra: object = {}) => nodeOf(JSON.parse(JSON.stringify(s)) as Shape, extra);
  const at = (t: Partial<Shape["transform"]>, rest: Partial<Shape> = {}): Shape => ({ ...shape, ...rest, transform: { ...shape.transform, ...t } });
  it.each<[string, Shape, boolean]>([
    ["moved", at({ x: 95250, y: 19050 }), true],
    ["turned", at({ rotationDeg: 30 }), true],
    ["moved and turned back to none", at({ x: 0, rotationDeg: undefined }), true],
    ["resized", at({ w: 476250 }), false],
    ["flipped", at({ flipH: true }), false],
    ["recoloured", at({ x: 0 }, { fill: { kind: "solid", value: { kind: "rgb", value: "00FF00" } } }), false],
    ["renamed", at({ x: 0 }, { name: "other" }), false],
  ])("%s", (_name, next, kept) => {
    const before = nodeOf(at({ rotationDeg: 15 }));
    const after = nodeOf(next);
    expect(after.children === before.children).toBe(kept);
    // Either way it draws what a shape read afresh draws.
    expect(after).toEqual(fresh(next));
  });
  it("keeps the nodes of the stage and of a thumbnail drawing the same slide in turn", () => {
    const slide: Slide = { id: 1, layout: "obj", shapes: [shape] };
    const stage = () => buildSlideScene({ deck, slide, media, measure: estimateMeasure, interactive: true, prompts: true });
    const thumbnail = () => buildSlideScene({ deck, slide, media, measure: estimateMeasure });
    const first = [stage(), thumbnail()].map((n) => find(n, (x) => x.attrs.id === "shape-7")[0]);
    const again = [stage(), thumbnail()].map((n) => find(n, (x) => x.attrs.id === "shape-7")[0]);
    expect(again[0]).toBe(first[0]);
    expect(again[1]).toBe(first[1]);
    expect(first[0]).not.toBe(first[1]);
    // A move then reaches both without laying the text out again.
    const moved: Slide = { ...slide, shapes: [at({ x: 190500 })] };
    const text = (n: SceneNode) => find(n, (x) => x.attrs.name === "text")[0];
    const after = [
      buildSlideScene({ deck, slide: moved, media, measure: estimateMeasure, interactive: true, prompts: true }),
      buildSlideScene({ deck, slide: moved, media, measure: estimateMeasure }),
    ];
    expect(text(after[0])).toBe(text(first[0]));
    expect(text(after[1])).toBe(text(first[1]));
  });

  it("keeps nothing when what the shapes are drawn with changed", () => {
    const before = nodeOf(shape);
    const moved = at({ x: 95250 });
    const after = nodeOf(moved, { interactive: true });
    expect(after.children).not.toBe(before.children);
    expect(after).toEqual(fresh(moved, { interactive: true }));
  });
});

describe("text layouts are reused", () => {
  it("the same body at the same size keeps its node; another width lays it out again", () => {
    const body = { paragraphs: [{ runs: [{ text: "Hello there" }] }] };
    const at = (w: number): Slide => ({ id: 1, layout: "obj", shapes: [{ id: 1, transform: { x: 0, y: 0, w, h: 9525 * 50 }, kind: { kind: "auto", value: { geometry: "rect", text: body } } }] });
    const deck = deckOf(pres([at(9525 * 200)]));
    const text = (s: Slide) => find(buildSlideScene({ deck, slide: s, media: new Map(), measure: estimateMeasure }), (n) => n.attrs.name === "text")[0];
    const first = text(at(9525 * 200));
    expect(text(at(9525 * 200))).toBe(first);
    const narrow = text(at(9525 * 60));
    expect(narrow).not.toBe(first);
    expect(find(narrow, (n) => n.type === "Text").length).toBeGreaterThan(find(first, (n) => n.type === "Text").length);
  });

  it("outlines answered again with the same text rectangle keep the layout; another rectangle lays it out again", () => {
    const body = { paragraphs: [{ runs: [{ text: "Hello there, a longer line of text" }] }] };
    const slide: Slide = { id: 1, layout: "obj", shapes: [{ id: 1, transform: { x: 0, y: 0, w: 9525 * 200, h: 9525 * 50 }, kind: { kind: "auto", value: { geometry: "rect", text: body } } }] };
    const deck = deckOf(pres([slide]));
    // A fresh answer object each time, as a cache filled again holds.
    const source = (r: number) => ({ get: () => ({ paths: [], textRect: { l: 0, t: 0, r, b: 9525 * 50 } }) });
    const text = (paths: { get(): unknown }) => find(buildSlideScene({ deck, slide, media: new Map(), measure: estimateMeasure, paths }), (n) => n.attrs.name === "text")[0];
    const first = text(source(9525 * 200));
    expect(text(source(9525 * 200))).toBe(first);
    const narrow = text(source(9525 * 40));
    expect(narrow).not.toBe(first);
    expect(find(narrow, (n) => n.type === "Text").length).toBeGreaterThan(find(first, (n) => n.type === "Text").length);
  });
});

describe("colour maps and symbol fonts", () => {
  const box = (runs: object[]): Shape => ({
    id: 40, transform: tr(0, 0, 952500, 476250),
    kind: { kind: "auto", value: { geometry: "rect", text: { paragraphs: [{ runs }] } } },
  } as Shape);
  const textOf = (deck: ReturnType<typeof deckOf>, slide: Slide) =>
    find(buildSlideScene({ deck, slide, media: new Map(), measure: estimateMeasure }), (n) => n.type === "Text").map((n) => n.attrs);
  const darkMap = { bg1: "dark1", tx1: "light1", bg2: "dark2", tx2: "light2" } as const;
  const lightMap = { bg1: "light1", tx1: "dark1", bg2: "light2", tx2: "dark2" } as const;

  it.each<[string, SlideMaster["colorMap"], Layout["colorMap"], string]>([
    ["the master's map gives tx1", darkMap, undefined, "#FFFFFF"],
    ["a light master draws it dark", lightMap, undefined, "#000000"],
    ["the layout's own map wins over the master's", lightMap, darkMap, "#FFFFFF"],
  ])("text with no colour of its own: %s", (_n, masterMap, layoutMap, want) => {
    const slide: Slide = { id: 1, layout: "obj", shapes: [box([{ text: "Hi" }])] };
    const deck = deckOf(pres([slide], {
      master: { ...master, colorMap: masterMap },
      layouts: [{ kind: "obj", ...(layoutMap ? { colorMap: layoutMap } : {}) }],
    }));
    expect(textOf(deck, slide)[0]).toMatchObject({ text: "Hi", fill: want });
  });

  it.each<[string, Layout["colorMap"], string, string]>([
    ["the master's own map", undefined, "#000000", "#FFFFFF"],
    ["the layout's map", darkMap, "#FFFFFF", "#000000"],
  ])("text, shapes and the background a slide inherits from its master go through %s", (_n, layoutMap, ink, paper) => {
    const theme = (slot: "dark1" | "light1") => ({ kind: "theme", value: { slot, tint: 0 } }) as const;
    const frame = tr(0, 0, 952500, 476250);
    const body: Shape = {
      id: 41, transform: frame, placeholder: "body",
      kind: { kind: "auto", value: { geometry: "rect", text: { paragraphs: [{ runs: [{ text: "Top" }] }, { props: { level: 1 }, runs: [{ text: "Deeper" }] }] } } },
    };
    const slide: Slide = { id: 1, layout: "obj", shapes: [body] };
    const deck = deckOf(pres([slide], {
      master: {
        colorMap: lightMap, background: { kind: "fill", value: { kind: "solid", value: theme("light1") } },
        shapes: [rect(100, { fill: { kind: "solid", value: theme("dark1") } })],
        textStyles: { title: [], other: [], body: [{ run: { color: theme("dark1") } }, { run: { color: theme("dark1") } }] },
      },
      layouts: [{ kind: "obj", ...(layoutMap ? { colorMap: layoutMap } : {}), placeholders: [{ kind: "body", transform: frame }] }],
    }));
    const scene = buildSlideScene({ deck, slide, media: new Map(), measure: estimateMeasure });
    const texts = find(scene, (n) => n.type === "Text").map((n) => n.attrs);
    expect(texts.map((t) => t.text).join("")).toContain("Deeper");
    for (const t of texts) expect(t.fill).toBe(ink);
    const masterShape = find(scene, (n) => n.attrs.name === "master-shapes")[0];
    expect(find(masterShape, (n) => n.attrs.name === "geometry" || n.type === "Rect").some((n) => n.attrs.fill === ink)).toBe(true);
    expect(find(scene, (n) => n.attrs.name === "slide-background")[0].attrs.fill).toBe(paper);
  });

  it("runs in Symbol and Wingdings draw the characters they stand for, in an ordinary font", () => {
    const slide: Slide = {
      id: 1, layout: "obj",
      shapes: [box([
        { text: "ab", props: { font: { kind: "named", value: "Symbol" } } },
        { text: "l\u00FC", props: { font: { kind: "named", value: "Wingdings" } } },
        { text: "ab", props: { font: { kind: "named", value: "Arial" } } },
      ])],
    };
    const texts = textOf(deckOf(pres([slide])), slide);
    const joined = texts.map((t) => t.text).join("");
    expect(joined).toContain("\u03B1\u03B2");
    expect(joined).toContain("\u25CF\u2713");
    expect(joined).toContain("ab");
    for (const t of texts) expect(String(t.fontFamily)).not.toMatch(/Symbol|Wingdings/);
  });
});
