import { describe, expect, it } from "vitest";

import dravoEnglish from "../../platform/i18n/dravo.en.json";
import {
  defaultAdjustOf,
  defaultToolFrame,
  extraPresets,
  freeformShapeRecord,
  insertablePresets,
  newShapeRecord,
  presetCatalogue,
  recentShapesAfterUse,
  shapeGalleryGroups,
  toolInsertKind,
  toolLabelKey,
} from "./insertion";

const english: Record<string, string> = dravoEnglish;

describe("preset catalogue and gallery", () => {
  it("holds the 177 named tokens in alphabetical order", () => {
    const tokens = Object.keys(presetCatalogue);
    expect(tokens).toHaveLength(177);
    expect(tokens).toEqual([...tokens].sort());
    expect(tokens).not.toContain("custom");
  });

  it.each([
    ["line", {}, "Straight Connector"],
    ["roundRect", { adj: 16667 }, "Rounded Rectangle"],
    ["rect", {}, "Rectangle"],
    ["noSmoking", { adj: 18750 }, '"No" Symbol'],
  ])("%s: defaults %j, named %s", (token, adjust, name) => {
    expect(presetCatalogue[token]).toEqual({ adjust, name });
  });

  it("every tool of the gallery and every extra preset has a label in the catalogue", () => {
    const tools = [...shapeGalleryGroups.flatMap((g) => g.tools), ...extraPresets];
    expect(tools.filter((t) => typeof english[toolLabelKey(t)] !== "string")).toEqual([]);
    for (const g of ["recent", ...shapeGalleryGroups.map((g) => g.id)])
      expect(english[`dravo.shapeGroup.${g}`], g).toBeTypeOf("string");
  });

  it("insertable presets: the gallery's presets, then line, then the extras; all of the catalogue once", () => {
    expect(insertablePresets.slice(0, 3)).toEqual(["rect", "roundRect", "snip1Rect"]);
    expect(insertablePresets).not.toContain("textBox");
    expect(insertablePresets).not.toContain("lineArrow");
    expect(insertablePresets.slice(-16)).toEqual(["line", ...extraPresets]);
    expect([...insertablePresets].sort()).toEqual(Object.keys(presetCatalogue));
  });

  it("defaultAdjustOf gives a copy, empty for non-presets", () => {
    const a = defaultAdjustOf("roundRect");
    a.adj = 1;
    expect(defaultAdjustOf("roundRect")).toEqual({ adj: 16667 });
    expect(defaultAdjustOf("custom")).toEqual({});
    expect(defaultAdjustOf("toString")).toEqual({});
  });
});

describe("tools", () => {
  it.each([
    ["line", { kind: "connector", connector: "straight", head: false, tail: false }],
    ["lineDoubleArrow", { kind: "connector", connector: "straight", head: true, tail: true }],
    ["elbowArrow", { kind: "connector", connector: "elbow", head: false, tail: true }],
    ["curved", { kind: "connector", connector: "curved", head: false, tail: false }],
    ["rect", { kind: "preset", token: "rect" }],
    ["chartX", { kind: "preset", token: "chartX" }],
    ["textBox", { kind: "textBox" }],
    ["scribble", { kind: "freehand", mode: "scribble" }],
    ["freeform", { kind: "freehand", mode: "freeform" }],
    ["custom", null],
    ["constructor", null],
    ["Rect", null],
  ])("toolInsertKind(%s)", (tool, want) => {
    expect(toolInsertKind(tool)).toEqual(want);
  });

  it.each([
    ["rect", 914400, 914400],
    ["textBox", 900000, 369332],
    ["elbow", 914400, 0],
    ["scribble", 914400, 0],
  ])("a click with %s at (1000.4, 2000.6) inserts %i × %i at (1000, 2001)", (tool, w, h) => {
    expect(defaultToolFrame(toolInsertKind(tool)!, 1000.4, 2000.6)).toEqual({ x: 1000, y: 2001, w, h, rotationDeg: 0 });
  });

  it.each([
    [["a", "b", "c"], "b", ["b", "a", "c"]],
    [["a", "b", "c"], "d", ["d", "a", "b", "c"]],
    [["0", "1", "2", "3", "4", "5", "6", "7", "8", "9"], "new", ["new", "0", "1", "2", "3", "4", "5", "6", "7", "8"]],
  ])("recentShapesAfterUse(%j, %s)", (list, tool, want) => {
    expect(recentShapesAfterUse(list, tool)).toEqual(want);
  });
});

describe("new shape records", () => {
  const frame = { x: 10, y: 20, w: 914400, h: 914400, rotationDeg: 0 };
  const accent = (tint: number) => ({ kind: "theme", value: { slot: "accent1", tint } });

  it("a preset: its token without adjust values, a centred paragraph, accent fill and darker outline", () => {
    const s = newShapeRecord(toolInsertKind("roundRect")!, frame, -1);
    expect(s).toEqual({
      id: -1,
      name: "",
      transform: frame,
      kind: {
        kind: "auto",
        value: {
          geometry: "roundRect",
          text: {
            props: { anchor: "middle", wrap: true, insets: { left: 91440, top: 45720, right: 91440, bottom: 45720 }, autofit: "none" },
            paragraphs: [{ props: { alignment: "center" } }],
          },
        },
      },
      fill: { kind: "solid", value: accent(0) },
      line: { fill: { kind: "solid", value: accent(-0.25) }, width: 12700, dash: "solid" },
      textColor: { kind: "theme", value: { slot: "light1", tint: 0 } },
    });
  });

  it.each([
    ["actionButtonHome", { kind: "first" }],
    ["actionButtonBeginning", { kind: "first" }],
    ["actionButtonEnd", { kind: "last" }],
    ["actionButtonBackPrevious", { kind: "previous" }],
    ["actionButtonForwardNext", { kind: "next" }],
    ["actionButtonReturn", { kind: "lastViewed" }],
    ["actionButtonHelp", undefined],
  ])("%s jumps to %j", (token, target) => {
    const s = newShapeRecord(toolInsertKind(token)!, frame, 1);
    expect(s.clickAction).toEqual(target ? { target: { kind: "slide", value: target } } : undefined);
  });

  it.each([
    [false, true],
    [true, false],
  ])("a text box growing in width %s wraps %s; it has no fill and no outline colour", (grows, wrap) => {
    const s = newShapeRecord({ kind: "textBox" }, frame, 1, grows);
    expect(s.kind).toEqual({
      kind: "auto",
      value: {
        geometry: "rect",
        text: {
          props: { anchor: "top", wrap, insets: { left: 91440, top: 45720, right: 91440, bottom: 45720 }, autofit: "resize" },
          paragraphs: [{}],
        },
      },
    });
    expect(s.fill).toEqual({ kind: "none" });
    expect(s.line).toEqual({ fill: { kind: "none" }, width: 12700, dash: "solid" });
  });

  it.each([
    ["line", { kind: "straight" }],
    ["lineDoubleArrow", { kind: "straight", head: "end", tail: "end" }],
    ["elbowArrow", { kind: "elbow", bends: 2, tail: "end" }],
    ["curved", { kind: "curved", bends: 2 }],
  ])("connector %s", (tool, want) => {
    const end = { kind: "triangle", width: "medium", length: "medium" };
    const expected = Object.fromEntries(Object.entries(want).map(([k, v]) => [k, v === "end" ? end : v]));
    const s = newShapeRecord(toolInsertKind(tool)!, { ...frame, h: 0 }, 1);
    expect(s.kind).toEqual({ kind: "connector", value: expected });
    expect(s.fill).toEqual({ kind: "none" });
    expect(s.line).toEqual({ fill: { kind: "solid", value: accent(0) }, width: 12700, dash: "solid" });
  });

  it("a freehand tool starts from an empty open path of the frame's size", () => {
    const s = newShapeRecord({ kind: "freehand", mode: "freeform" }, { ...frame, h: 0 }, 1);
    expect(s.kind).toEqual({
      kind: "auto",
      value: { geometry: { custom: { paths: [{ w: 914400, h: 0, fill: false, stroke: true, commands: [] }] } } },
    });
  });

  it.each([
    [true, { kind: "solid", value: accent(0) }, accent(-0.25)],
    [false, { kind: "none" }, accent(0)],
  ])("a freeform shape filled %s", (fill, wantFill, lineColour) => {
    const s = freeformShapeRecord(frame, { w: 1, h: 1, fill, stroke: true, commands: [] }, 1);
    expect(s.fill).toEqual(wantFill);
    expect(s.line).toEqual({ fill: { kind: "solid", value: lineColour }, width: 12700, dash: "solid" });
  });
});
