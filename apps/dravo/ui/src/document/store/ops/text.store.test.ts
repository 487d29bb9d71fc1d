// Text operations on selected shapes over a real core, and the font steps.
import { afterEach, beforeEach, describe, expect, it } from "vitest";

import type { DravoCommand } from "../../../platform/model/generated";
import { coreHasShapeCommands, startStore, type Harness, undoable as harnessUndoable } from "../testing/store_harness";
import * as text from "./text";

let h: Harness;
beforeEach(async () => {
  h = await startStore();
});
afterEach(() => h.close());

const undoable = (op: () => Promise<unknown>) => harnessUndoable(h, op);

describe("font steps", () => {
  it.each([
    [1, 1000, 1050],
    [1, 1050, 1100],
    [1, 9600, 10000],
    [1, 10000, 11000],
    [1, 10500, 11000],
    [1, 700, 800],
    [-1, 1050, 1000],
    [-1, 800, 700],
    [-1, 150, 100],
    [-1, 100, 100],
    [-1, 10000, 9600],
    [-1, 9700, 9600],
  ] as const)("%i from %i is %i", (direction, current, next) => {
    expect(text.nextFontSize(direction, current)).toBe(next);
  });
});

const shapeCommands = await coreHasShapeCommands();

describe.runIf(shapeCommands)("text of the selected shapes", () => {
  /** The title placeholder with two paragraphs of text. */
  async function titleWithText(): Promise<void> {
    await h.fixture({
      type: "setTextBody",
      shape: 2,
      body: { paragraphs: [{ runs: [{ text: "Hello" }] }, { runs: [] }, { runs: [{ text: "World" }] }] },
    } as unknown as DravoCommand);
    h.store.set({ selection: [2] });
  }

  it("run properties go to every non-empty paragraph as one step", async () => {
    await titleWithText();
    expect(await undoable(() => text.stepFont(h.store, 1, 4400))).toEqual([
      {
        type: "compound",
        commands: [0, 2].map((paragraph) => ({ type: "setRunProps", shape: 2, paragraph, from: 0, to: 5, patch: { size: 4800 } })),
      },
    ]);
  });

  it("a shape that fits itself to its text takes its new size in the same step", async () => {
    await h.fixture({
      type: "setTextBody",
      shape: 2,
      body: { props: { autofit: "resize", wrap: true }, paragraphs: [{ runs: [{ text: "Hello" }] }, { runs: [{ text: "World" }] }] },
    } as unknown as DravoCommand);
    h.store.set({ selection: [2] });
    const before = h.store.getState().pres!.slides[0].shapes!.find((x) => x.id === 2)!.transform;
    const sent = (await undoable(() => text.stepFont(h.store, 1, 8800)));
    expect(sent).toHaveLength(1);
    const steps = (sent[0] as { type: string; commands: DravoCommand[] }).commands;
    expect(steps.map((c) => c.type)).toEqual(["setRunProps", "setRunProps", "setTransform"]);
    const [[id, t]] = (steps[2] as { shapes: [number, { h: number; w: number }][] }).shapes;
    expect(id).toBe(2);
    expect(t.h).toBeGreaterThan(before.h);
    expect(t.w).toBe(before.w);
  });

  it("alignment, line spacing and levels act on all paragraphs", async () => {
    await titleWithText();
    expect(await undoable(() => text.setAlignment(h.store, "center"))).toEqual([
      { type: "setParagraphProps", shape: 2, paragraphs: [0, 1, 2], patch: { alignment: "center" } },
    ]);
    expect(await undoable(() => text.setLineSpacing(h.store, 1.5))).toEqual([
      { type: "setParagraphProps", shape: 2, paragraphs: [0, 1, 2], patch: { lineSpacing: { kind: "percent", value: 150000 } } },
    ]);
    expect(await undoable(() => text.indent(h.store, 1))).toEqual([{ type: "setParagraphProps", shape: 2, paragraphs: [0, 1, 2], patch: { level: 1 } }]);
    h.mark();
    await text.indent(h.store, -1);
    await text.indent(h.store, -1);
    expect(h.sent()).toEqual([{ type: "setParagraphProps", shape: 2, paragraphs: [0, 1, 2], patch: { level: 0 } }]);
  });

  it("a bullet switches on, then off when every paragraph has it", async () => {
    await titleWithText();
    await text.toggleBullet(h.store, "bullet");
    expect(await undoable(() => text.toggleBullet(h.store, "bullet"))).toEqual([
      { type: "setParagraphProps", shape: 2, paragraphs: [0, 1, 2], patch: { bullet: { kind: "none" } } },
    ]);
  });

  it("body properties merge over the shape's and drop the font scale when leaving shrink", async () => {
    h.store.set({ selection: [2] });
    const now = h.store.getState().pres!.slides[0].shapes![0];
    const props = now.kind.kind === "auto" ? now.kind.value.text!.props : undefined;
    const sent = await undoable(() => text.setBodyProps(h.store, { autofit: "none", anchor: "middle" }));
    expect(sent).toEqual([{ type: "setBodyProps", shapes: [2], props: { ...props, autofit: "none", anchor: "middle" } }]);
    h.mark();
    await text.setBodyProps(h.store, { anchor: "middle" });
    expect(h.requests()).toEqual([]);
  });

  it("click actions and the header and footer", async () => {
    h.store.set({ selection: [2, 3] });
    const action = { target: { kind: "slide", value: { kind: "next" } } } as const;
    expect(await undoable(() => text.setAction(h.store, action))).toEqual([{ type: "setClickAction", shapes: [2, 3], action }]);
    const values = { date: { kind: "off" } as const, footer: "Draft", slideNumber: true, notOnTitle: false };
    expect(await undoable(() => text.setHeaderFooter(h.store, values, false))).toEqual([
      { type: "setHeaderFooter", ...values, applyTo: { kind: "slides", value: [1] } },
    ]);
    h.store.set({ current: null });
    h.mark();
    await text.setHeaderFooter(h.store, values, false);
    expect(h.requests()).toEqual([]);
  });

  it("nothing is sent without selected text shapes", async () => {
    h.mark();
    await text.applyRunPatch(h.store, { bold: true });
    await text.setAlignment(h.store, "center");
    await text.toggleBullet(h.store, "decimal");
    await text.setAction(h.store, null);
    await text.setBodyProps(h.store, { anchor: "bottom" });
    expect(h.requests()).toEqual([]);
  });
});
