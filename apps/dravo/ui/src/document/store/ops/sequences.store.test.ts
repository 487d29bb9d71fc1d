// Random sequences of store operations over a real core: undoing every
// step gives each earlier document back byte for byte, redoing every step
// gives the last one, and the page's copy agrees with the core throughout.
import { afterEach, beforeEach, describe, expect, it } from "vitest";

import type { EditorStore } from "../editor_store";
import { coreHasShapeCommands, pageAgrees, startStore, type Harness } from "../testing/store_harness";
import * as anim from "./animations";
import * as arrange from "./arrange";
import * as design from "./design";
import * as drawing from "./drawing";
import * as tables from "./tables";
import * as slides from "./slides";
import * as view from "./view";

let h: Harness;
beforeEach(async () => {
  h = await startStore();
});
afterEach(() => h.close());

/** A small seeded generator (mulberry32), so a failure can be replayed. */
function generator(seed: number): (n: number) => number {
  let a = seed >>> 0;
  return (n) => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return Math.floor((((t ^ (t >>> 14)) >>> 0) / 4294967296) * n);
  };
}

type Op = (store: EditorStore, pick: (n: number) => number) => Promise<unknown>;

const slideIds = (s: EditorStore) => s.getState().pres!.slides.map((x) => x.id);
const anySlide = (s: EditorStore, pick: (n: number) => number) => {
  const ids = slideIds(s);
  return ids[pick(ids.length)];
};
const topShapes = (s: EditorStore) => (s.getState().pres!.slides.find((x) => x.id === s.getState().current)?.shapes ?? []).map((x) => x.id);

const OPS: [string, Op][] = [
  ["addSlide", (s, p) => slides.addSlide(s, ["blank", "titleOnly", "titleContent"][p(3)])],
  ["duplicateSlide", (s, p) => slides.duplicateSlide(s, anySlide(s, p))],
  ["deleteSlides", (s, p) => (slideIds(s).length > 1 ? slides.deleteSlides(s, [anySlide(s, p)]) : Promise.resolve())],
  ["toggleHidden", (s, p) => slides.toggleHidden(s, [anySlide(s, p)])],
  ["setSlideLayout", (s, p) => slides.setSlideLayout(s, ["blank", "titleOnly", "twoContent"][p(3)], [anySlide(s, p)])],
  ["moveSlide", (s, p) => slides.moveSlide(s, anySlide(s, p), p(slideIds(s).length))],
  ["moveSlidesTo", (s, p) => slides.moveSlidesTo(s, { before: p(3) === 0 ? null : anySlide(s, p), section: p(2) === 0 ? null : p(3) }, [anySlide(s, p), anySlide(s, p)])],
  ["nudgeSlides", (s, p) => (slides.selectSlide(s, anySlide(s, p)), slides.nudgeSlides(s, p(2) === 0 ? -1 : 1))],
  ["setNotes", (s, p) => slides.setNotes(s, anySlide(s, p), ["", "one", "two"][p(3)])],
  ["addSection", (s, p) => (s.set({ current: anySlide(s, p) }), slides.addSection(s))],
  ["renameSection", (s, p) => slides.renameSection(s, p(3), ["Intro", "Middle", "End"][p(3)])],
  ["moveSection", (s, p) => slides.moveSection(s, p(3), p(2) === 0 ? -1 : 1)],
  ["removeSection", (s, p) => slides.removeSection(s, p(3), p(2) === 0)],
  ["moveSlideToSection", (s, p) => slides.moveSlideToSection(s, anySlide(s, p), p(3), p(4))],
  ["setAltText", (s, p) => arrange.setAltText(s, topShapes(s)[0] ?? 999, ["", "a", "b"][p(3)])],
  ["toggleGrid", (s) => view.toggleGrid(s)],
  ["toggleGuides", (s) => view.toggleGuides(s)],
  ["showSettings", (s, p) => view.setShowSettings(s, { ...view.DEFAULT_SHOW_SETTINGS, loop: p(2) === 0 })],
  ["slideSize", (s, p) => design.applySlideSize(s, [{ width: 9144000, height: 6858000 }, { width: 12192000, height: 6858000 }][p(2)], p(2) ? "fit" : "maximize")],
  [
    "addAnimation",
    (s) => {
      const shapes = topShapes(s);
      if (shapes.length === 0) return Promise.resolve();
      s.set({ selection: [shapes[0]] });
      return anim.addAnimation(s, { kind: "entrance", effect: "fade", durationMs: 500 });
    },
  ],
];

/** Picks some of the current slide's shapes as the selection. */
const choose = (s: EditorStore, p: (n: number) => number) => {
  const all = topShapes(s);
  s.set({ selection: all.filter(() => p(2) === 0) });
};

const SHAPE_OPS: [string, Op][] = [
  ["insertChoice", (s, p) => drawing.insertChoice(s, ["rect", "ellipse", "textBox", "lineArrow"][p(4)])],
  ["insertTable", (s, p) => tables.insertTable(s, 1 + p(3), 1 + p(3))],
  ["nudge", (s, p) => (choose(s, p), arrange.nudge(s, p(3) - 1, p(3) - 1))],
  ["zOrder", (s, p) => (choose(s, p), arrange.zOrder(s, (["bringForward", "bringToFront", "sendBackward", "sendToBack"] as const)[p(4)]))],
  ["group", (s, p) => (choose(s, p), arrange.group(s))],
  ["ungroup", (s, p) => (choose(s, p), arrange.ungroup(s))],
  ["duplicate", (s, p) => (choose(s, p), arrange.duplicateSelection(s))],
  ["delete", (s, p) => (choose(s, p), arrange.deleteSelection(s))],
  ["rotate", (s, p) => (choose(s, p), arrange.rotateOrFlip(s, (["right", "left", "flipH", "flipV"] as const)[p(4)]))],
  ["rename", (s, p) => arrange.renameShape(s, topShapes(s)[0] ?? 999, ["A", "B"][p(2)])],
  ["setFill", (s, p) => (choose(s, p), drawing.setFill(s, p(2) ? null : { kind: "rgb", value: "FF0000" }))],
];
if (await coreHasShapeCommands()) OPS.push(...SHAPE_OPS);

describe("random operation sequences", () => {
  it.each([1, 2, 3, 4, 5, 6])("seed %i: undo all and redo all give every document back", async (seed) => {
    const pick = generator(seed);
    const documents = [await h.document()];
    const done: string[] = [];
    for (let step = 0; step < 25; step++) {
      const [name, op] = OPS[pick(OPS.length)];
      const sentBefore = h.sent().length;
      h.mark();
      await op(h.store, pick);
      expect(h.store.getState().toasts, `${name} after ${done.join(", ")}`).toEqual([]);
      if (h.sent().length > sentBefore || h.sent().length > 0) {
        done.push(name);
        documents.push(await h.document());
        expect(await pageAgrees(h), `${name} after ${done.join(", ")}`).toBe("");
      }
    }
    for (let i = documents.length - 2; i >= 0; i--) {
      await h.store.undo();
      expect(await h.document(), `undoing ${done[i]}`).toBe(documents[i]);
      expect(await pageAgrees(h)).toBe("");
    }
    for (let i = 1; i < documents.length; i++) {
      await h.store.redo();
      expect(await h.document(), `redoing ${done[i - 1]}`).toBe(documents[i]);
    }
    expect(await pageAgrees(h)).toBe("");
  });
});
