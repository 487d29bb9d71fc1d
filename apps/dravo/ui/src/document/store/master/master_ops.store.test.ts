// Master view over a real core: opening it, layouts added, duplicated,
// renamed and deleted, placeholders moved, removed, inserted and given
// prompts from the design slide, formatting by text level, and what a
// master cannot hold sending nothing. Every change undoes in one step.
import { afterEach, beforeEach, describe, expect, it } from "vitest";

import type { DravoCommand } from "../../../platform/model/generated";
import { applyRunPatch } from "../ops/text";
import { deleteSelection, setTransforms } from "../ops/arrange";
import { insertPicture } from "../ops/media";
import { commitEdit, editText } from "../ops/edit";
import { startEdit } from "../ops/start_edit";
import { setView } from "../ops/view";
import { startStore, type Harness, undoable as harnessUndoable } from "../testing/store_harness";
import { DESIGN_SHAPE_BASE, MASTER_TARGET, layoutTarget, targetPlaceholders } from "./design_slide";
import * as m from "./master_ops";

let h: Harness;
beforeEach(async () => {
  h = await startStore();
});
afterEach(() => h.close());

const undoable = (op: () => Promise<unknown>) => harnessUndoable(h, op);
const state = () => h.store.getState();
const placeholders = () => targetPlaceholders(state().pres!, state().masterView!);
const layoutNames = () => (state().pres!.layouts ?? []).map((l) => l.kind);

describe("opening and closing master view", () => {
  it("selects the current slide's layout, else the master, and leaves it for Home", async () => {
    await m.openMasterView(h.store);
    expect(state().masterView).toEqual(layoutTarget("title"));
    expect(state().ribbonTab).toBe("slideMaster");
    await m.closeMasterView(h.store);
    expect(state()).toMatchObject({ masterView: null, ribbonTab: "home", selection: [] });

    const pres = state().pres!;
    h.store.set({ pres: { ...pres, slides: pres.slides.map((s) => ({ ...s, layout: "custom:Gone" })) } });
    await m.openMasterView(h.store);
    expect(state().masterView).toEqual(MASTER_TARGET);
    await setView(h.store, "normal");
    expect(state().masterView).toBeNull();
  });
});

describe("layouts", () => {
  it("names three inserted layouts Custom Layout, 1_Custom Layout, 2_Custom Layout, each the new target", async () => {
    await m.openMasterView(h.store);
    const sent: DravoCommand[] = [];
    const targets: unknown[] = [];
    for (let i = 0; i < 3; i++) {
      sent.push(...(await undoable(async () => {
        await m.addLayout(h.store);
        targets.push(state().masterView);
      })));
    }
    expect(sent.map((c) => (c as { name?: string }).name)).toEqual(["Custom Layout", "1_Custom Layout", "2_Custom Layout"]);
    expect(layoutNames().slice(-3)).toEqual(["custom:Custom Layout", "custom:1_Custom Layout", "custom:2_Custom Layout"]);
    expect(targets).toEqual(["custom:Custom Layout", "custom:1_Custom Layout", "custom:2_Custom Layout"].map(layoutTarget));
  });

  it("duplicates and renames the target, and deletes only a layout no slide uses", async () => {
    await m.openMasterView(h.store);
    expect(m.layoutInUse(h.store, "title")).toBe(true);
    h.mark();
    await m.deleteLayout(h.store);
    expect(h.sent()).toEqual([]);

    let copy: unknown = null;
    await undoable(async () => {
      await m.duplicateLayout(h.store);
      copy = state().masterView;
    });
    expect(copy).toEqual(layoutTarget("custom:1_Title Slide"));
    // The undo of the round trip took the copy away for a moment: the target went back to the master.
    expect(state().masterView).toEqual(MASTER_TARGET);
    await m.selectDesignTarget(h.store, layoutTarget("custom:1_Title Slide"));
    let renamed: unknown = null;
    expect(await undoable(async () => {
      await m.renameLayout(h.store, "custom:1_Title Slide", "  Cover ");
      renamed = state().masterView;
    })).toEqual([{ type: "renameLayout", layout: "custom:1_Title Slide", name: "Cover" }]);
    expect(renamed).toEqual(layoutTarget("custom:Cover"));
    await m.selectDesignTarget(h.store, layoutTarget("custom:Cover"));
    h.mark();
    await m.renameLayout(h.store, "custom:Cover", "   ");
    expect(h.sent()).toEqual([]);

    expect(await undoable(() => m.deleteLayout(h.store))).toEqual([{ type: "deleteLayout", layout: "custom:Cover" }]);
    expect(state().masterView).toEqual(MASTER_TARGET);
    expect(layoutNames()).not.toContain("custom:Cover");
  });

  it("falls back to the master when an undo takes the target layout away", async () => {
    await m.openMasterView(h.store);
    await m.addLayout(h.store);
    expect(state().masterView).toEqual(layoutTarget("custom:Custom Layout"));
    await h.store.undo();
    expect(state().masterView).toEqual(MASTER_TARGET);
  });
});

describe("editing the design slide", () => {
  it("moves a placeholder by its frame and removes it with Delete", async () => {
    await m.openMasterView(h.store);
    const subtitle = DESIGN_SHAPE_BASE + 1;
    const t = { x: 100, y: 200, w: 3000000, h: 1000000, rotationDeg: 0 };
    expect(await undoable(() => setTransforms(h.store, [[subtitle, t]]))).toEqual([
      { type: "setMasterPlaceholderProps", target: { kind: "layout", value: "title" }, placeholder: "subtitle", idx: 1, patch: { transform: t } },
    ]);
    expect(placeholders()[1].transform).toEqual({ x: 100, y: 200, w: 3000000, h: 1000000 });

    h.store.set({ selection: [subtitle] });
    let left: unknown = null;
    expect(await undoable(async () => {
      await deleteSelection(h.store);
      // The frame number now stands for the date placeholder: it is not selected in the subtitle's place.
      left = state().selection;
    })).toEqual([
      { type: "removePlaceholder", target: { kind: "layout", value: "title" }, placeholder: "subtitle", idx: 1 },
    ]);
    expect(left).toEqual([]);
    expect(placeholders().map((p) => p.kind)).not.toContain("subtitle");
  });

  it("refuses a picture with the notice and sends nothing", async () => {
    await m.openMasterView(h.store);
    h.mark();
    expect(await insertPicture(h.store, "image/png", "iVBORw0KGgo=")).toBeNull();
    expect(h.sent()).toEqual([]);
    expect(state().info).toBe("Only position, size, text formatting and prompt text of master placeholders can be changed");
  });

  it("keeps typed text as the prompt, and the sample text typed back clears it", async () => {
    await m.openMasterView(h.store);
    const title = DESIGN_SHAPE_BASE;
    const type = async (text: string) => {
      await startEdit(h.store, title);
      const now = state().editing!.text!;
      editText(h.store, 0, now.length, text);
      await commitEdit(h.store);
    };
    await undoable(() => type("Quarterly review"));
    expect(placeholders()[0].prompt).toBe("Quarterly review");
    expect(await undoable(() => type("Click to edit Master title style"))).toEqual([
      { type: "setPlaceholderPrompt", target: { kind: "layout", value: "title" }, placeholder: "centeredTitle", prompt: null },
    ]);
    expect(placeholders()[0].prompt ?? null).toBeNull();
  });

  it("formats the master body at the chosen text level, or the placeholder and levels 2 to 5 with all levels", async () => {
    await m.openMasterView(h.store);
    await m.selectDesignTarget(h.store, MASTER_TARGET);
    const body = DESIGN_SHAPE_BASE + 1;
    h.store.set({ selection: [body] });
    m.setMasterLevel(h.store, 1);
    expect(state().info).toBe("Formatting applies to text level 2");
    expect(await undoable(() => applyRunPatch(h.store, { bold: true }))).toEqual([
      { type: "setMasterTextStyle", which: "body", level: 1, run: { bold: true } },
    ]);
    const styles = () => state().pres!.master!.textStyles!.body;
    expect(styles()[1].run?.bold).toBe(true);
    expect(styles()[2].run?.bold).not.toBe(true);

    m.setMasterLevel(h.store, null);
    const [all] = await undoable(() => applyRunPatch(h.store, { italic: true }));
    expect(all).toEqual({
      type: "compound",
      commands: [
        { type: "setMasterPlaceholderProps", target: { kind: "master" }, placeholder: "body", idx: 1, patch: { run: { italic: true } } },
        ...[1, 2, 3, 4].map((level) => ({ type: "setMasterTextStyle", which: "body", level, run: { italic: true } })),
      ],
    });
  });

  it("steps the text level with Tab and Shift+Tab only on the master's body", async () => {
    await m.openMasterView(h.store);
    h.store.set({ selection: [DESIGN_SHAPE_BASE + 1] });
    expect(m.stepMasterLevel(h.store, 1)).toBe(false);
    await m.selectDesignTarget(h.store, MASTER_TARGET);
    h.store.set({ selection: [DESIGN_SHAPE_BASE + 1] });
    const steps: [number, number | null][] = [[1, 0], [-1, null], [-1, 8], [1, null], [1, 0], [1, 1]];
    for (const [step, level] of steps) {
      expect(m.stepMasterLevel(h.store, step)).toBe(true);
      expect(state().masterLevel).toBe(level);
    }
    await m.selectDesignTarget(h.store, layoutTarget("blank"));
    expect(state().masterLevel).toBeNull();
  });
});

describe("placeholders", () => {
  it("inserts a content placeholder mid-slide and a footer at the master's frame, selecting the new one", async () => {
    await m.openMasterView(h.store);
    await m.selectDesignTarget(h.store, layoutTarget("titleOnly"));
    const before = placeholders().length;
    let selected: unknown = null;
    const [content] = await undoable(async () => {
      await m.insertPlaceholder(h.store, "body", false);
      selected = state().selection;
    });
    expect(content).toEqual({
      type: "addPlaceholder", target: { kind: "layout", value: "titleOnly" }, kind: "body", textOnly: false,
      transform: { x: 3048000, y: 1714500, w: 6096000, h: 3429000, rotationDeg: 0 },
    });
    expect(placeholders().length).toBe(before + 1);
    expect(selected).toEqual([DESIGN_SHAPE_BASE + before]);

    await m.selectDesignTarget(h.store, MASTER_TARGET);
    for (const kind of ["picture", "chart", "table", "title", "footer"] as const) expect(m.placeholderChoiceEnabled(h.store, kind)).toBe(false);
    expect(m.placeholderChoiceEnabled(h.store, "body")).toBe(false);
    await m.selectDesignTarget(h.store, layoutTarget("blank"));
    expect(m.placeholderChoiceEnabled(h.store, "title")).toBe(true);
    await m.selectDesignTarget(h.store, layoutTarget("title"));
    expect(m.placeholderChoiceEnabled(h.store, "title")).toBe(false);
  });

  it("turns a layout's footers off and on and its title on from the master's frames, each in one step", async () => {
    await m.openMasterView(h.store);
    await m.selectDesignTarget(h.store, layoutTarget("blank"));
    const [off] = await undoable(() => m.setLayoutPlaceholders(h.store, "footers", false));
    expect((off as { commands: unknown[] }).commands.length).toBe(3);
    expect(m.hasPlaceholders(h.store, "footers")).toBe(false);
    await undoable(() => m.setLayoutPlaceholders(h.store, "footers", true));
    expect(placeholders().map((p) => p.kind)).toEqual(["dateTime", "footer", "slideNumber"]);
    const master = state().pres!.master!.placeholders!;
    expect(placeholders()[1].transform).toEqual(master.find((p) => p.kind === "footer")!.transform);
    await undoable(() => m.setLayoutPlaceholders(h.store, "title", true));
    expect(m.hasPlaceholders(h.store, "title")).toBe(true);
    h.mark();
    await m.setLayoutPlaceholders(h.store, "title", true);
    expect(h.sent()).toEqual([]);
  });
});
