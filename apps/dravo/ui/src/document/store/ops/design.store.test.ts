// Design, views, the show and animations over a real core: what each
// operation sends, the state after the reply, one undo giving the document
// back, and what sends nothing.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { afterEach, beforeEach, describe, expect, it } from "vitest";

import type { DravoCommand } from "../../../platform/model/generated";
import { startStore, type Harness, undoable as harnessUndoable } from "../testing/store_harness";
import * as anim from "./animations";
import * as design from "./design";
import * as trans from "./transitions";
import * as view from "./view";

let h: Harness;
beforeEach(async () => {
  h = await startStore();
});
afterEach(() => h.close());

const undoable = (op: () => Promise<unknown>) => harnessUndoable(h, op);

/** A deck of one blank slide without shapes. */
async function emptyDeck(): Promise<number> {
  await h.fixture({ type: "addSlide", layout: "blank", after: 1 });
  const blank = h.store.getState().pres!.slides[1].id;
  await h.fixture({ type: "deleteSlides", ids: [1] });
  return blank;
}

describe("design", () => {
  const size = { width: 9144000, height: 6858000 };

  it("setSlideSize on a deck with shapes asks how to scale and sends nothing", async () => {
    h.mark();
    await design.setSlideSize(h.store, size);
    expect(h.requests()).toEqual([]);
    expect(h.store.getState().dialog).toEqual({ kind: "slideScale", size });
    expect(await undoable(() => design.applySlideSize(h.store, size, "fit"))).toEqual([{ type: "setSlideSize", size, scale: "fit" }]);
    expect(h.store.getState().dialog).toBeNull();
    expect(h.store.getState().pres!.slideSize).toEqual(size);
  });

  it("setSlideSize without shapes sends at once, and nothing for the same size", async () => {
    await emptyDeck();
    expect(await undoable(() => design.setSlideSize(h.store, size))).toEqual([{ type: "setSlideSize", size }]);
    h.mark();
    await design.setSlideSize(h.store, size);
    expect(h.requests()).toEqual([]);
  });

  it("backgrounds go to the current slide, or to the master in master view", async () => {
    expect(design.backgroundTarget(h.store)).toEqual({ kind: "slides", value: [1] });
    h.store.set({ masterView: { kind: "master" } });
    expect(design.backgroundTarget(h.store)).toEqual({ kind: "master" });
    h.store.set({ masterView: null });
    const fill = { kind: "fill", value: { kind: "solid", value: { kind: "rgb", value: "FF0000" } } } as const;
    const sent = await undoable(() => design.setBackgroundOf(h.store, { kind: "slides", value: [1] }, fill, true));
    expect(sent).toEqual([{ type: "setBackground", target: { kind: "slides", value: [1] }, fill, hideMasterShapes: true }]);
    expect(await undoable(() => design.setBackgroundOf(h.store, { kind: "master" }, null, true))).toEqual([
      { type: "setBackground", target: { kind: "master" }, fill: null },
    ]);
  });

  it("a background file that is not a picture is refused with one notice", async () => {
    h.mark();
    await design.setBackgroundPictureFile(h.store, { kind: "master" }, { type: "text/plain", bytesBase64: "AAAA" }, { tile: false, transparency: 0 });
    expect(h.requests()).toEqual([]);
    expect(h.store.getState().toasts.map((t) => t.text)).toEqual(["The file is not a picture."]);
  });

  describe("apply to all", () => {
    const gradient = {
      kind: "gradient",
      value: { stops: [{ pos: 0, color: { kind: "rgb", value: "112233" } }, { pos: 1, color: { kind: "rgb", value: "445566" } }], angleDeg: 90, shape: "linear" },
    };
    const red = { kind: "fill", value: { kind: "solid", value: { kind: "rgb", value: "FF0000" } } };
    const setBg = (target: unknown, fill: unknown, hideMasterShapes?: boolean) =>
      ({ type: "setBackground", target, fill, ...(hideMasterShapes === undefined ? {} : { hideMasterShapes }) }) as DravoCommand;
    const owns = () => {
      const p = h.store.getState().pres!;
      return {
        master: p.master?.background,
        layouts: (p.layouts ?? []).filter((l) => l.background).map((l) => l.kind),
        slides: p.slides.filter((s) => s.background).map((s) => s.id),
        hiding: p.slides.filter((s) => s.showMasterShapes === false).map((s) => s.id),
      };
    };

    it("spreads the current slide's own gradient: the master's, no slide or layout with its own; one step", async () => {
      await h.fixture(
        { type: "addSlide", layout: "titleContent", after: 1 },
        setBg({ kind: "slides", value: [1] }, gradient),
        setBg({ kind: "layout", value: "titleContent" }, red),
      );
      const second = h.store.getState().pres!.slides[1].id;
      await h.fixture(setBg({ kind: "slides", value: [second] }, red, false));
      expect(owns().slides).toEqual([1, second]);
      const sent = await undoable(() => design.applyBackgroundToAll(h.store));
      expect(sent).toHaveLength(1);
      expect(sent[0].type).toBe("compound");
      expect(owns()).toEqual({ master: gradient, layouts: [], slides: [], hiding: [] });
    });

    it("without an own background spreads the layout's, and every slide hides graphics as the current one does", async () => {
      await h.fixture(
        { type: "addSlide", layout: "blank", after: 1 },
        setBg({ kind: "layout", value: "title" }, red),
        setBg({ kind: "slides", value: [1] }, null, true),
      );
      await undoable(() => design.applyBackgroundToAll(h.store));
      const after = owns();
      expect(after).toEqual({ master: red, layouts: [], slides: [], hiding: h.store.getState().pres!.slides.map((s) => s.id) });
    });
  });

  it("an unknown built-in theme is refused: the state kept, one toast", async () => {
    const before = h.store.getState();
    await design.applyTheme(h.store, "No Such Theme");
    const after = h.store.getState();
    expect(after.toasts).toHaveLength(1);
    expect(after.pres).toBe(before.pres);
    expect([after.revision, after.canUndo, after.selection]).toEqual([before.revision, before.canUndo, before.selection]);
  });
});

describe("views, show settings and custom shows", () => {
  it("updateView merges over the defaults and sends only a change", async () => {
    const sent = await undoable(() => view.toggleGrid(h.store));
    expect(sent).toEqual([{ type: "setViewProps", view: { ...view.DEFAULT_VIEW_PROPS, showGrid: true } }]);
    h.mark();
    await view.updateView(h.store, { showGrid: true });
    expect(h.requests()).toEqual([]);
  });

  it("turning guides on without guides adds the two centre lines", async () => {
    const sent = await undoable(() => view.toggleGuides(h.store));
    expect(sent).toEqual([
      {
        type: "setViewProps",
        view: {
          ...view.DEFAULT_VIEW_PROPS,
          showGuides: true,
          guides: [
            { orient: "vertical", pos: 6096000 },
            { orient: "horizontal", pos: 3429000 },
          ],
        },
      },
    ]);
  });

  it("show settings and custom shows send only what differs", async () => {
    h.mark();
    await view.setShowSettings(h.store, { ...view.DEFAULT_SHOW_SETTINGS });
    await view.setCustomShows(h.store, []);
    expect(h.requests()).toEqual([]);
    const settings = { ...view.DEFAULT_SHOW_SETTINGS, loop: true };
    expect(await undoable(() => view.setShowSettings(h.store, settings))).toEqual([{ type: "setShowSettings", settings }]);
    const shows = [{ id: 1, name: "Short", slides: [1] }];
    const sent = await undoable(() => view.setCustomShows(h.store, shows));
    expect(sent).toEqual([{ type: "setCustomShows", shows }]);
  });

  it("zoom, sidebar and sorter limits, panes and dialogs are page state", async () => {
    h.mark();
    view.setZoom(h.store, 9);
    expect(h.store.getState().zoom).toBe(4);
    view.setZoom(h.store, 0.01);
    expect(h.store.getState().zoom).toBe(0.1);
    view.setZoom(h.store, "fit");
    expect(h.store.getState().zoom).toBe("fit");
    view.setSidebarWidth(h.store, 1000.4);
    view.setSorterZoom(h.store, 10);
    expect([h.store.getState().slideListWidth, h.store.getState().sorterZoom]).toEqual([480, 20]);
    view.toggleSelectionPane(h.store);
    view.toggleSelectionPane(h.store, true);
    view.toggleBgPane(h.store);
    view.toggleNotes(h.store);
    expect([h.store.getState().selectionPane, h.store.getState().bgPane, h.store.getState().notesVisible]).toEqual([true, true, true]);
    await view.openDialog(h.store, { kind: "headerFooter" });
    expect(h.store.getState().dialog).toEqual({ kind: "headerFooter" });
    view.closeDialog(h.store);
    await view.setView(h.store, "sorter");
    expect(h.store.getState().view).toBe("sorter");
    await view.requestShow(h.store, { customShow: 3 });
    expect(h.store.getState().showRequest).toEqual({ customShow: 3 });
    view.clearShowRequest(h.store);
    expect(h.store.getState().showRequest).toBeNull();
    expect(h.requests()).toEqual([]);
  });
});

describe("transitions", () => {
  const addSlides = async () => {
    await h.fixture({ type: "addSlide", layout: "blank", after: 1 });
    await h.fixture({ type: "addSlide", layout: "blank", after: 1 });
    return h.store.getState().pres!.slides.map((s) => s.id);
  };
  const transitions = () => h.store.getState().pres!.slides.map((s) => s.transition ?? null);

  it("a kind from the gallery goes to every selected slide in one command when the current one is among them", async () => {
    const [a, b, c] = await addSlides();
    h.store.set({ current: b, slideSel: [a, b] });
    const sent = await undoable(() => trans.setTransition(h.store, { kind: "push" }));
    const push = { kind: "push", durationMs: 1000, advanceOnClick: true, direction: "up" };
    expect(sent).toEqual([{ type: "setTransition", slides: [a, b], transition: push }]);
    expect(transitions()).toEqual([push, push, null]);
    h.store.set({ current: c, slideSel: [a, b] });
    expect(trans.transitionTargets(h.store).map((s) => s.id)).toEqual([c]);
  });

  it("unchanged slides are skipped, different results get their own commands, none removes a bare transition", async () => {
    const [a, b] = await addSlides();
    h.store.set({ current: a, slideSel: [a] });
    await trans.setTransition(h.store, { kind: "wipe" });
    h.store.set({ current: a, slideSel: [a, b] });
    h.mark();
    await trans.setTransition(h.store, { direction: "in" });
    expect(h.requests()).toEqual([]);
    const sent = await undoable(() => trans.setTransition(h.store, { advanceAfterMs: 70000.4 }));
    expect(sent).toEqual([{ type: "compound", commands: [
      { type: "setTransition", slides: [a], transition: { kind: "wipe", durationMs: 1000, advanceOnClick: true, advanceAfterMs: 70000 } },
      { type: "setTransition", slides: [b], transition: { kind: "none", durationMs: 0, advanceOnClick: true, advanceAfterMs: 70000 } },
    ] }]);
    await trans.setTransition(h.store, { advanceAfterMs: null });
    expect(transitions()).toEqual([{ kind: "wipe", durationMs: 1000, advanceOnClick: true }, null, null]);
  });
});

describe("animations", () => {
  const fade: anim.EffectChoice = { kind: "entrance", effect: "fade", durationMs: 500 };
  const fly: anim.EffectChoice = { kind: "entrance", effect: "flyIn", durationMs: 500, directions: ["left", "right"] };

  it("adds one per selected shape, selects the last, and updates, reorders and removes them", async () => {
    h.store.set({ selection: [2, 3] });
    const added = await undoable(() => anim.addAnimation(h.store, fade));
    const anims = (added as { type: string; commands: { type: string; slide: number; animation: unknown; newId: number }[] }[])[0];
    expect(anims.type).toBe("compound");
    expect(anims.commands.map((c) => [c.type, c.slide, c.animation])).toEqual(
      [2, 3].map((shape) => ["addAnimation", 1, { id: 0, shape, kind: "entrance", effect: "fade", trigger: "onClick", delayMs: 0, durationMs: 500 }]),
    );
    expect(new Set(anims.commands.map((c) => c.newId)).size).toBe(2);
    const list = () => h.store.getState().pres!.slides[0].animations ?? [];
    expect(list().map((a) => a.shape)).toEqual([2, 3]);
    expect(anim.targetAnimations(h.store)).toHaveLength(2);
    const upd = await undoable(() => anim.updateAnimations(h.store, { durationMs: 1000 }));
    expect(upd).toEqual([{ type: "compound", commands: list().map((a) => ({ type: "updateAnimation", id: a.id, patch: { durationMs: 1000 } })) }]);
    const [first, second] = list().map((a) => a.id);
    expect(await undoable(() => anim.reorderAnimation(h.store, second, 0))).toEqual([{ type: "reorderAnimation", id: second, index: 0 }]);
    await anim.selectAnimation(h.store, first);
    expect(h.store.getState().selection).toEqual([2]);
    expect(anim.canMoveAnimation(h.store, 1)).toBe(false);
    expect(anim.canMoveAnimation(h.store, -1)).toBe(true);
    expect(await undoable(() => anim.moveAnimation(h.store, -1))).toEqual([{ type: "setAnimationOrder", slide: 1, order: [first, second] }]);
    expect(await undoable(() => anim.removeAnimation(h.store, first))).toEqual([{ type: "removeAnimation", id: first }]);
  });

  it("selects the last animation added, which alone is then the target", async () => {
    h.store.set({ selection: [2, 3] });
    await anim.addAnimation(h.store, fade);
    const list = h.store.getState().pres!.slides[0].animations!;
    expect(h.store.getState().animSelection).toBe(list[1].id);
    expect(anim.targetAnimations(h.store).map((a) => a.id)).toEqual([list[1].id]);
  });

  it("applying another effect resets the duration and drops a direction it does not offer", async () => {
    h.store.set({ selection: [2] });
    await anim.applyEffect(h.store, { ...fly, durationMs: 700 });
    const a = h.store.getState().pres!.slides[0].animations![0];
    expect(h.store.getState().animSelection).toBe(a.id);
    await h.store.run({ type: "updateAnimation", id: a.id, patch: { direction: "left" } });
    const sent = await undoable(() => anim.applyEffect(h.store, fade));
    expect(sent).toEqual([{ type: "updateAnimation", id: a.id, patch: { kind: "entrance", effect: "fade", durationMs: 500, direction: null } }]);
  });

  it("the painter arms only on a shape with animations and paints a replacing selection", async () => {
    h.store.set({ selection: [3] });
    anim.toggleAnimationPainter(h.store);
    expect(h.store.getState().painter).toBeNull();
    h.store.set({ selection: [2] });
    await anim.addAnimation(h.store, fade);
    anim.toggleAnimationPainter(h.store);
    expect(h.store.getState().painter).toEqual({ source: 2, sticky: false });
    const { select } = await import("./arrange");
    await select(h.store, [3]);
    expect(h.store.getState().painter).toBeNull();
    expect((h.store.getState().pres!.slides[0].animations ?? []).map((x) => [x.shape, x.effect])).toEqual([
      [2, "fade"],
      [3, "fade"],
    ]);
  });

  it("an effect without a stated duration takes the catalogue's", async () => {
    h.store.set({ selection: [2] });
    const sent = await undoable(() => anim.applyEffect(h.store, { kind: "emphasis", effect: "spin" }));
    expect((sent[0] as { animation: unknown }).animation).toMatchObject({ effect: "spin", durationMs: 2000 });
  });

  it("the painter turns a click on the source itself into a click on the target", async () => {
    h.store.set({ selection: [2] });
    await anim.addAnimation(h.store, fade);
    await anim.setStartOn(h.store, { kind: "click", value: 2 });
    anim.toggleAnimationPainter(h.store);
    const { select } = await import("./arrange");
    await select(h.store, [3]);
    const painted = (h.store.getState().pres!.slides[0].animations ?? []).find((x) => x.shape === 3);
    expect(painted?.startOn).toEqual({ kind: "click", value: 3 });
  });

  it("custom paths arm only with a selection and add one path animation per shape in one compound", async () => {
    expect(anim.armCustomPath(h.store)).toBe(false);
    h.store.set({ selection: [2, 3] });
    expect(anim.armCustomPath(h.store)).toBe(true);
    const sent = await undoable(() => anim.finishCustomPath(h.store, "M 0 0 L 0.25 0.25 E"));
    expect(h.store.getState().pathDraw).toBe(false);
    expect(sent).toHaveLength(1);
    expect((sent[0] as { commands: unknown[] }).commands).toHaveLength(2);
  });

  it("unknown ids send nothing", async () => {
    h.mark();
    await anim.removeAnimation(h.store, 999);
    await anim.reorderAnimation(h.store, 999, 0);
    await anim.moveAnimation(h.store, 1);
    await anim.updateAnimations(h.store, { durationMs: 5 });
    await anim.selectAnimation(h.store, 999);
    expect(h.requests()).toEqual([]);
  });
});

describe("reusing slides of another file", () => {
  const shared = process.env.DRAVO_SHARED_DIR ?? "/work/shared";
  const deck = () => readFileSync(join(shared, "corpus", "pptx", "txt-text.pptx")).toString("base64");

  it("peeks at a file, opens the pane and inserts its slides after the current one as one step", async () => {
    expect(await view.peekReuse(h.store, { name: "txt-text.pptx", bytesBase64: deck() })).toBe(true);
    const reuse = h.store.getState().reuse!;
    expect([reuse.name, h.store.getState().reusePane, reuse.pres.slides.length > 0]).toEqual(["txt-text.pptx", true, true]);
    const sent = await undoable(() => view.reuseSlides(h.store, [reuse.pres.slides[0].id], false));
    expect(sent).toHaveLength(1);
    expect(sent[0]).toMatchObject({ type: "insertSlides", after: 1, keepSourceFormatting: false });
    expect(h.store.getState().pres!.slides).toHaveLength(2);
  });

  it("a file that is not a presentation is one toast; no reuse without a peeked file", async () => {
    h.mark();
    await view.reuseSlides(h.store, [1], true);
    expect(h.requests()).toEqual([]);
    expect(await view.peekReuse(h.store, { name: "x.pptx", bytesBase64: "AAAA" })).toBe(false);
    expect(h.store.getState().toasts).toHaveLength(1);
    expect(h.store.getState().reuse).toBeNull();
  });
});
