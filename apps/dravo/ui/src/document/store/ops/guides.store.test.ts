// Drawing guides over a real core: each change one undoable step of the
// view (or of the master or layout in master view), nothing for no change.
import { afterEach, beforeEach, describe, expect, it } from "vitest";

import { startStore, type Harness, undoable as harnessUndoable } from "../testing/store_harness";
import * as guides from "./guides";
import * as view from "./view";

let h: Harness;
beforeEach(async () => {
  h = await startStore();
});
afterEach(() => h.close());

const undoable = (op: () => Promise<unknown>) => harnessUndoable(h, op);

const list = () => guides.editableGuides(h.store);

describe("guides of the normal view", () => {
  it("turning guides on without any adds one across each middle in one step", async () => {
    const sent = await undoable(() => view.toggleGuides(h.store, true));
    expect(sent.map((c) => (c as { type: string }).type)).toEqual(["setViewProps"]);
    expect(list()).toEqual([{ orient: "vertical", pos: 6096000 }, { orient: "horizontal", pos: 3429000 }]);
    expect(view.viewProps(h.store).showGuides).toBe(true);
  });

  it("adds, moves, copies, colours and deletes, each one step", async () => {
    await undoable(() => guides.addGuide(h.store, "vertical", 1000.4));
    expect(list()).toEqual([{ orient: "vertical", pos: 1000 }]);
    expect(view.viewProps(h.store).showGuides).toBe(true);
    await undoable(() => guides.dropGuide(h.store, 0, 200 * 9525, true));
    expect(list().map((g) => g.pos)).toEqual([1000, 1905000]);
    await undoable(() => guides.setGuideColor(h.store, 1, "#e3242b"));
    expect(list()[1]).toEqual({ orient: "vertical", pos: 1905000, color: "E3242B" });
    await undoable(() => guides.dropGuide(h.store, 0, -5, false));
    expect(list()).toEqual([{ orient: "vertical", pos: 1905000, color: "E3242B" }]);
    await undoable(() => guides.deleteGuide(h.store, 0));
    expect(list()).toEqual([]);
  });

  it.each([
    ["an unknown index", () => guides.dropGuide(h.store, 4, 10, false)],
    ["a colour of no guide", () => guides.setGuideColor(h.store, 2, null)],
    ["the same list", () => guides.setEditableGuides(h.store, [])],
  ])("sends nothing for %s", async (_, op) => {
    h.mark();
    await op();
    expect(h.sent()).toEqual([]);
  });
});

describe("guides in master view", () => {
  it("writes the master's guides and turns guides on in one compound", async () => {
    h.store.set({ masterView: { kind: "master" } });
    const sent = await undoable(() => guides.addGuide(h.store, "horizontal"));
    expect(sent).toEqual([{
      type: "compound",
      commands: [
        { type: "setDesignGuides", target: { kind: "master" }, guides: [{ orient: "horizontal", pos: 3429000 }] },
        expect.objectContaining({ type: "setViewProps" }),
      ],
    }]);
    expect(list()).toEqual([{ orient: "horizontal", pos: 3429000 }]);
    h.store.set({ masterView: null });
    expect(guides.inheritedGuides(h.store)).toEqual([{ orient: "horizontal", pos: 3429000 }]);
  });
});
