// The Format Shape dialog's step over a real core: initial values read from
// a shape, what a change sends, and one undo giving the document back.
import { afterEach, beforeEach, describe, expect, it } from "vitest";

import type { Shape } from "../../../platform/model/generated";
import { addShape, pageAgrees, rect, startStore, type Harness } from "../testing/store_harness";
import { applyFormat, formatCommands, formatValuesOf, normalRotation, type FormatValues } from "./format";

let h: Harness;
beforeEach(async () => {
  h = await startStore();
});
afterEach(() => h.close());

const red = { kind: "rgb", value: "FF0000" } as const;
const blue = { kind: "rgb", value: "0000FF" } as const;

/** A red box with a 2 pt blue line and a text body, 2.54 cm from the left. */
function styledBox(id: number): Shape {
  return rect(id, 914400, 360000, {
    fill: { kind: "solid", value: red },
    line: { fill: { kind: "solid", value: blue }, width: 25400, dash: "dash" },
    transform: { x: 914400, y: 360000, w: 1800000, h: 720000, rotationDeg: 30 },
    kind: { kind: "auto", value: { geometry: "rect", text: { props: { anchor: "middle" }, paragraphs: [{ runs: [{ text: "Hi" }] }] } } },
  });
}

describe("the dialog's values", () => {
  it("reads a styled shape in centimetres and points, default margins where the body has none", () => {
    expect(formatValuesOf(styledBox(5))).toEqual({
      fill: red,
      line: blue,
      lineWidth: 2,
      dash: "dash",
      anchor: "middle",
      margins: { left: 0.25, top: 0.13, right: 0.25, bottom: 0.13 },
      x: 2.54,
      y: 1,
      w: 5,
      h: 2,
      rotation: 30,
    });
  });

  it("reads no fill, no line, top alignment and no rotation from a plain box", () => {
    expect(formatValuesOf(rect(6, 0, 0))).toMatchObject({ fill: null, line: null, lineWidth: 1, dash: "solid", anchor: "top", rotation: 0 });
  });

  it.each([
    [-90, 270],
    [360, 0],
    [359.99951, 0],
    [725.12345, 5.123],
    [-0.0001, 0],
  ])("turns a rotation of %f into %f", (deg, expected) => {
    expect(normalRotation(deg)).toBe(expected);
  });
});

describe("what a change sends", () => {
  const box = styledBox(5);
  const initial = formatValuesOf(box);
  const change = (patch: Partial<FormatValues>) => formatCommands([box], initial, { ...initial, ...patch });

  it.each<[string, Partial<FormatValues>, unknown[]]>([
    ["nothing when nothing changed", {}, []],
    ["nothing for the same colour built in another key order", { fill: { value: "FF0000", kind: "rgb" } }, []],
    ["no fill as null", { fill: null }, [{ type: "setShapeStyle", shapes: [5], fill: null }]],
    [
      "a line width alone with the line's colour and dash, widths rounded and never negative",
      { lineWidth: 0.333 },
      [{ type: "setShapeStyle", shapes: [5], line: { fill: { kind: "solid", value: blue }, width: 4229, dash: "dash" } }],
    ],
    ["no line as null, even with a new width", { line: null, lineWidth: 3 }, [{ type: "setShapeStyle", shapes: [5], line: null }]],

    [
      "the alignment keeping the body's own insets",
      { anchor: "bottom" },
      [{ type: "setTextBody", shape: 5, body: { props: { anchor: "bottom" }, paragraphs: [{ runs: [{ text: "Hi" }] }] } }],
    ],
    [
      "a margin sending all four, those left as shown at their own length",
      { margins: { ...initial.margins, left: 1 } },
      [
        {
          type: "setTextBody",
          shape: 5,
          body: { props: { anchor: "middle", insets: { left: 360000, top: 45720, right: 91440, bottom: 45720 } }, paragraphs: [{ runs: [{ text: "Hi" }] }] },
        },
      ],
    ],
    [
      "only the changed values of the frame, the rotation brought into range",
      { w: -1, rotation: -45 },
      [{ type: "setTransform", shapes: [[5, { x: 914400, y: 360000, w: 0, h: 720000, rotationDeg: 315 }]] }],
    ],
  ])("%s", (_, patch, expected) => {
    expect(change(patch)).toEqual(expected);
  });

  it("keeps the line's own width for a new line colour, where the points shown are rounded", () => {
    const thin = { ...box, line: { ...box.line, width: 12345 } } as Shape;
    const shown = formatValuesOf(thin);
    expect(shown.lineWidth).toBe(0.97);
    expect(formatCommands([thin], shown, { ...shown, line: red })).toEqual([
      { type: "setShapeStyle", shapes: [5], line: { fill: { kind: "solid", value: red }, width: 12345, dash: "dash" } },
    ]);
  });

  it("changes no frame of several shapes and skips those without a text body", () => {
    const plain = rect(7, 0, 0);
    const both = [box, plain];
    const sent = formatCommands(both, initial, { ...initial, x: 9, anchor: "top", fill: blue });
    expect(sent.map((c) => [c.type, (c as { shape?: number }).shape])).toEqual([
      ["setShapeStyle", undefined],
      ["setTextBody", 5],
    ]);
  });
});

describe("applying over the core", () => {
  it("sends one compound step that one undo takes back", async () => {
    await h.fixture(addShape(1, styledBox(5)));
    h.store.set({ selection: [5] });
    const initial = formatValuesOf(h.store.getState().pres!.slides[0].shapes!.find((s) => s.id === 5)!);
    const before = await h.document();
    h.mark();
    await applyFormat(h.store, initial, { ...initial, fill: null, anchor: "top", x: 0, rotation: 90 });
    const sent = h.sent();
    expect(sent.map((c) => c.type)).toEqual(["compound"]);
    expect((sent[0] as { commands: { type: string }[] }).commands.map((c) => c.type)).toEqual(["setShapeStyle", "setTextBody", "setTransform"]);
    expect(h.store.getState().toasts).toEqual([]);
    expect(await pageAgrees(h)).toBe("");
    const moved = h.store.getState().pres!.slides[0].shapes!.find((s) => s.id === 5)!;
    expect([moved.fill, moved.transform.x, moved.transform.rotationDeg]).toEqual([{ kind: "none" }, 0, 90]);
    await h.store.undo();
    expect(await h.document()).toBe(before);
  });

  it("sends nothing when nothing changed", async () => {
    await h.fixture(addShape(1, styledBox(5)));
    h.store.set({ selection: [5] });
    const initial = formatValuesOf(h.store.getState().pres!.slides[0].shapes!.find((s) => s.id === 5)!);
    h.mark();
    await applyFormat(h.store, initial, { ...initial });
    expect(h.requests()).toEqual([]);
  });
});
