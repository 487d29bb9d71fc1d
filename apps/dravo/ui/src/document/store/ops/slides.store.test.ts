// The slide and section operations over a real core: what each sends, the
// state after the reply, and one undo giving the document back.
import { afterEach, beforeEach, describe, expect, it } from "vitest";

import type { DravoCommand } from "../../../platform/model/generated";
import { addShape, pageAgrees, rect, startStore, type Harness } from "../testing/store_harness";
import * as slides from "./slides";

let h: Harness;
beforeEach(async () => {
  h = await startStore();
});
afterEach(() => h.close());

const add = (after: number): DravoCommand => ({ type: "addSlide", layout: "blank", after });
const ids = () => h.store.getState().pres!.slides.map((s) => s.id);

/** Three slides: 1 and the two added after it. */
async function threeSlides(): Promise<[number, number, number]> {
  await h.fixture(add(1));
  await h.fixture(add(ids()[1]));
  const [a, b, c] = ids();
  return [a, b, c];
}

/** Three slides in two sections: A = [first], B = [second, third]. */
async function twoSections(): Promise<[number, number, number]> {
  const [a, b, c] = await threeSlides();
  await h.fixture({ type: "restoreSections", sections: [{ name: "A", slideIds: [a] }, { name: "B", slideIds: [b, c] }] });
  return [a, b, c];
}

describe("slide operations on a real core", () => {
  type Case = {
    name: string;
    run: (s: [number, number, number]) => Promise<unknown>;
    sent: (s: [number, number, number]) => unknown[];
    after?: (s: [number, number, number]) => void;
    sections?: boolean;
  };
  const cases: Case[] = [
    {
      name: "addSlide after the current slide, which the new one replaces",
      run: ([a]) => (h.store.set({ current: a }), slides.addSlide(h.store, "titleOnly")),
      sent: ([a]) => [{ type: "addSlide", layout: "titleOnly", after: a }],
      after: ([a]) => {
        expect(ids()[1]).toBe(h.store.getState().current);
        expect(h.store.getState().current).not.toBe(a);
      },
    },
    {
      name: "duplicateSlide makes the copy current",
      run: ([, b]) => slides.duplicateSlide(h.store, b),
      sent: ([, b]) => [{ type: "duplicateSlide", id: b }],
      after: () => expect(h.store.getState().current).toBe(ids()[2]),
    },
    {
      name: "duplicateSlides is one step",
      run: ([a, b]) => slides.duplicateSlides(h.store, [a, b]),
      sent: ([a, b]) => [{ type: "compound", commands: [{ type: "duplicateSlide", id: a }, { type: "duplicateSlide", id: b }] }],
      after: () => expect(ids()).toHaveLength(5),
    },
    {
      name: "deleteSlides",
      run: ([, b, c]) => slides.deleteSlides(h.store, [b, c]),
      sent: ([, b, c]) => [{ type: "deleteSlides", ids: [b, c] }],
      after: ([a]) => expect(ids()).toEqual([a]),
    },
    {
      name: "toggleHidden hides unless all are hidden",
      run: ([a, b]) => slides.toggleHidden(h.store, [a, b]),
      sent: ([a, b]) => [{ type: "setSlidesHidden", slides: [a, b], hidden: true }],
      after: () => expect(h.store.getState().pres!.slides.map((s) => s.hidden ?? false)).toEqual([true, true, false]),
    },
    {
      name: "setSlideLayout on several slides is one compound",
      run: ([a, b]) => slides.setSlideLayout(h.store, "titleOnly", [a, b]),
      sent: ([a, b]) => [{ type: "compound", commands: [{ type: "setSlideLayout", slide: a, layout: "titleOnly" }, { type: "setSlideLayout", slide: b, layout: "titleOnly" }] }],
      after: () => expect(h.store.getState().pres!.slides.map((s) => s.layout)).toEqual(["titleOnly", "titleOnly", "blank"]),
    },
    {
      name: "moveSlide",
      run: ([a]) => slides.moveSlide(h.store, a, 2),
      sent: ([a]) => [{ type: "moveSlide", id: a, toIndex: 2 }],
      after: ([a, b, c]) => expect(ids()).toEqual([b, c, a]),
    },
    {
      name: "setNotes with an empty text clears them",
      run: ([a]) => slides.setNotes(h.store, a, "Say hello"),
      sent: ([a]) => [{ type: "setNotes", slide: a, notes: "Say hello" }],
      after: () => expect(h.store.getState().pres!.slides[0].notes).toBe("Say hello"),
    },
    {
      name: "moveSlidesTo without sections keeps the moving slides' order",
      run: ([a, , c]) => slides.moveSlidesTo(h.store, { before: null }, [c, a]),
      sent: ([, b]) => [{ type: "moveSlide", id: b, toIndex: 0 }],
      after: ([a, b, c]) => expect(ids()).toEqual([b, a, c]),
    },
    {
      name: "moveSlidesTo across sections is one compound of moves and sections",
      sections: true,
      run: ([, , c]) => slides.moveSlidesTo(h.store, { before: null, section: 0 }, [c]),
      sent: ([a, b, c]) => [
        {
          type: "compound",
          commands: [
            { type: "moveSlide", id: c, toIndex: 1 },
            { type: "restoreSections", sections: [{ name: "A", slideIds: [a, c] }, { name: "B", slideIds: [b] }] },
          ],
        },
      ],
      after: ([a, b, c]) => {
        expect(ids()).toEqual([a, c, b]);
        expect(h.store.getState().pres!.sections).toEqual([{ name: "A", slideIds: [a, c] }, { name: "B", slideIds: [b] }]);
      },
    },
    {
      name: "moveSlidesTo into the section of `before` when it is moving itself",
      sections: true,
      run: ([a, b]) => slides.moveSlidesTo(h.store, { before: a }, [a, b]),
      sent: ([a, b, c]) => [{ type: "restoreSections", sections: [{ name: "A", slideIds: [] }, { name: "B", slideIds: [a, b, c] }] }],
      after: ([a, b, c]) => expect(ids()).toEqual([a, b, c]),
    },
    {
      name: "nudgeSlides up at a section's top joins the section above",
      sections: true,
      run: ([, b]) => (h.store.set({ current: b, slideSel: [b] }), slides.nudgeSlides(h.store, -1)),
      sent: ([a, b, c]) => [{ type: "restoreSections", sections: [{ name: "A", slideIds: [a, b] }, { name: "B", slideIds: [c] }] }],
    },
    {
      name: "nudgeSlides down inside a section swaps with the next slide",
      sections: true,
      run: ([, b]) => (h.store.set({ current: b, slideSel: [b] }), slides.nudgeSlides(h.store, 1)),
      sent: ([a, b, c]) => [
        {
          type: "compound",
          commands: [
            { type: "moveSlide", id: c, toIndex: 1 },
            { type: "restoreSections", sections: [{ name: "A", slideIds: [a] }, { name: "B", slideIds: [c, b] }] },
          ],
        },
      ],
      after: ([a, b, c]) => expect(ids()).toEqual([a, c, b]),
    },
    {
      name: "moveSlideToSection limits the position to the section",
      sections: true,
      run: ([a]) => slides.moveSlideToSection(h.store, a, 1, 99),
      sent: ([a, b, c]) => [
        {
          type: "compound",
          commands: [
            { type: "moveSlide", id: b, toIndex: 0 },
            { type: "moveSlide", id: c, toIndex: 1 },
            { type: "restoreSections", sections: [{ name: "A", slideIds: [] }, { name: "B", slideIds: [b, c, a] }] },
          ],
        },
      ],
      after: ([a, b, c]) => expect(ids()).toEqual([b, c, a]),
    },
    {
      name: "addSection starts at the current slide and asks for its name",
      run: ([, b]) => (h.store.set({ current: b }), slides.addSection(h.store)),
      sent: ([, b]) => [{ type: "addSection", name: "Untitled Section", firstSlide: b }],
      after: () => expect(h.store.getState().dialog).toEqual({ kind: "renameSection", index: 1 }),
    },
    {
      name: "renameSection trims",
      sections: true,
      run: () => slides.renameSection(h.store, 1, "  Later "),
      sent: () => [{ type: "renameSection", index: 1, name: "Later" }],
    },
    {
      name: "removeSection",
      sections: true,
      run: () => slides.removeSection(h.store, 0, true),
      sent: () => [{ type: "removeSection", index: 0, keepSlides: true }],
      after: () => expect(h.store.getState().pres!.sections!.map((s) => s.name)).toEqual(["B"]),
    },
    {
      name: "removeAllSections",
      sections: true,
      run: () => slides.removeAllSections(h.store),
      sent: () => [{ type: "restoreSections", sections: [] }],
      after: () => expect(h.store.getState().pres!.sections ?? []).toEqual([]),
    },
    {
      name: "moveSection",
      sections: true,
      run: () => slides.moveSection(h.store, 1, -1),
      sent: () => [{ type: "moveSection", index: 1, toIndex: 0 }],
      after: () => expect(h.store.getState().pres!.sections!.map((s) => s.name)).toEqual(["B", "A"]),
    },
  ];

  it.each(cases)("$name", async (c) => {
    const s = c.sections ? await twoSections() : await threeSlides();
    const before = await h.document();
    h.mark();
    await c.run(s);
    expect(h.sent()).toEqual(c.sent(s));
    expect(h.store.getState().toasts).toEqual([]);
    c.after?.(s);
    expect(await pageAgrees(h)).toBe("");
    await h.store.undo();
    expect(await h.document()).toBe(before);
  });

  it("sends nothing for what would not change", async () => {
    const [a, b] = await twoSections();
    h.mark();
    await slides.moveSlide(h.store, a, 0);
    await slides.moveSlidesTo(h.store, { before: b, section: 1 }, [b]);
    await slides.moveSlideToSection(h.store, a, 0, 0);
    await slides.renameSection(h.store, 1, " B ");
    await slides.renameSection(h.store, 1, "   ");
    await slides.moveSection(h.store, 0, -1);
    await slides.setNotes(h.store, a, "");
    await slides.deleteSlides(h.store, [999]);
    await slides.duplicateSlide(h.store, 999);
    await slides.toggleHidden(h.store, [999]);
    await slides.setSlideLayout(h.store, "blank", [999]);
    await slides.moveSlidesTo(h.store, { before: null }, [999]);
    expect(h.requests()).toEqual([]);
  });

  it("clicks choose slides in the list: toggle never empties it, range runs in presentation order", async () => {
    const [a, b, c] = await threeSlides();
    await slides.selectSlide(h.store, c);
    await slides.clickSlide(h.store, a, "range");
    expect([h.store.getState().current, h.store.getState().slideSel]).toEqual([c, [a, b, c]]);
    await slides.clickSlide(h.store, c, "toggle");
    expect([h.store.getState().current, h.store.getState().slideSel]).toEqual([b, [a, b]]);
    await slides.clickSlide(h.store, a, "toggle");
    await slides.clickSlide(h.store, b, "toggle");
    expect([h.store.getState().current, h.store.getState().slideSel]).toEqual([b, [b]]);
    h.store.set({ slideSel: [c, a] });
    expect(slides.selectedSlides(h.store)).toEqual([a, c]);
  });

  it("keeps the collapsed sections sorted, as page state only", async () => {
    await twoSections();
    h.mark();
    slides.toggleSection(h.store, 1);
    slides.toggleSection(h.store, 0);
    expect(h.store.getState().collapsedSections).toEqual([0, 1]);
    slides.toggleSection(h.store, 1);
    expect(h.store.getState().collapsedSections).toEqual([0]);
    slides.setAllSections(h.store, true);
    expect(h.store.getState().collapsedSections).toEqual([0, 1]);
    expect(h.requests()).toEqual([]);
  });
});

describe("the collapse of a section", () => {
  // A = [first, second], B = [third], B collapsed.
  it.each([
    ["moving it up", (h: Harness) => slides.moveSection(h.store, 1, -1), ["B", "A"], [0]],
    ["moving the section before it down", (h: Harness) => slides.moveSection(h.store, 0, 1), ["B", "A"], [0]],
    ["removing the section before it", (h: Harness) => slides.removeSection(h.store, 0, true), ["B"], [0]],
    ["removing it", (h: Harness) => slides.removeSection(h.store, 1, true), ["A"], []],
    ["adding a section before it", async (h: Harness) => {
      await slides.selectSlide(h.store, h.store.getState().pres!.slides[1].id);
      await slides.addSection(h.store);
    }, ["A", "Untitled Section", "B"], [2]],
    ["removing all sections", (h: Harness) => slides.removeAllSections(h.store), [], []],
  ])("follows its section on %s", async (_what, run, names, collapsed) => {
    const [a, b, c] = await threeSlides();
    await h.fixture({ type: "restoreSections", sections: [{ name: "A", slideIds: [a, b] }, { name: "B", slideIds: [c] }] });
    slides.toggleSection(h.store, 1, true);
    await run(h);
    expect((h.store.getState().pres!.sections ?? []).map((s) => s.name)).toEqual(names);
    expect(h.store.getState().collapsedSections).toEqual(collapsed);
  });
});

describe("pasting copied slides", () => {
  it("puts a copy of each after the current slide, in the order copied, as one step", async () => {
    const [a, b, c] = await threeSlides();
    await slides.selectSlide(h.store, a);
    const { copySlides, paste } = await import("./arrange");
    copySlides(h.store, [c, b]);
    const before = await h.document();
    h.mark();
    expect(await paste(h.store)).toBe(true);
    expect(h.sent().map((x) => x.type)).toEqual(["compound"]);
    const order = ids();
    expect(order).toHaveLength(5);
    expect([order[0], order[3], order[4]]).toEqual([a, b, c]);
    const copies = order.slice(1, 3);
    expect(copies.every((id) => ![a, b, c].includes(id))).toBe(true);
    // The copies carry the copied slides' shapes, c's first.
    const shapesOf = (id: number) => (h.store.getState().pres!.slides.find((s) => s.id === id)!.shapes ?? []).length;
    expect([shapesOf(copies[0]), shapesOf(copies[1])]).toEqual([shapesOf(c), shapesOf(b)]);
    expect(h.store.getState().current).toBe(copies[1]);
    expect(await pageAgrees(h)).toBe("");
    await h.store.undo();
    expect(await h.document()).toBe(before);
  });

  it("lands while a new slide is still on its way to the core", async () => {
    const [a, b, c] = await threeSlides();
    await h.fixture(addShape(c, rect(-1, 0, 0)));
    await slides.selectSlide(h.store, a);
    const before = await h.document();
    h.mark();
    // Neither is awaited before the other starts: the paste is worked out
    // from the document without the new slide, which takes the next free id.
    const adding = slides.addSlide(h.store, "blank");
    const pasting = slides.pasteSlides(h.store, [c, b]);
    const added = await adding;
    const last = await pasting;
    expect(h.store.getState().toasts).toEqual([]);
    expect(added).not.toBeNull();
    expect(h.sent().map((x) => x.type)).toEqual(["addSlide", "compound"]);
    const order = ids();
    expect(order).toHaveLength(6);
    const copies = [order[1], order[2]];
    expect(order).toEqual([a, ...copies, added, b, c]);
    expect(new Set([a, b, c, added, ...copies]).size).toBe(6);
    const shapesOf = (id: number) => (h.store.getState().pres!.slides.find((s) => s.id === id)!.shapes ?? []).length;
    expect([shapesOf(copies[0]), shapesOf(copies[1])]).toEqual([shapesOf(c), shapesOf(b)]);
    expect(last).toBe(copies[1]);
    expect(h.store.getState().current).toBe(copies[1]);
    expect(await pageAgrees(h)).toBe("");
    // The paste is one step: one undo takes both copies away, the new slide stays.
    await h.store.undo();
    expect(ids()).toEqual([a, added, b, c]);
    await h.store.undo();
    expect(await h.document()).toBe(before);
  });
});
