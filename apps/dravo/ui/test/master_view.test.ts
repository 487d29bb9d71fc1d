// Master view in chromium over the real document core: opening it from the
// View tab, the master panel, layouts inserted, the design slide's frames
// moved, deleted and given prompt text, what the master cannot hold, the
// text level keys and Delete Layout while slides use the layout.
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { launchBrowser } from "./harness.mjs";
import { withWindow, appliedSince, type Opened } from "./window_page";
import { EMU_PER_PX } from "../src/render/geometry/units";

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

const VIEWPORT = { width: 1800, height: 900 };

const withPage = <T,>(f: (o: Opened) => Promise<T>) => withWindow(browser, f, { viewport: VIEWPORT });

const applied = appliedSince;
const requestsOf = (o: Opened, type: string, from = 0) =>
  (o.calls.slice(from) as { command: string; args: { request: string } }[])
    .filter((c) => c.command === "dispatch" && (JSON.parse(c.args.request) as { type: string }).type === type).length;

const stage = (p: Page) => p.getByTestId("editor-stage");
const button = (p: Page, name: string) => p.getByTestId("ribbon").getByRole("button", { name, exact: true });
const current = (p: Page) => p.locator("[data-testid=master-thumb][aria-current=true]").getAttribute("data-target");

/** A point of the slide (EMU) on the screen. */
async function at(p: Page, x: number, y: number): Promise<{ x: number; y: number }> {
  const box = (await stage(p).boundingBox())!;
  const scale = Number(await p.getByTestId("canvas-area").getAttribute("data-stage-scale"));
  return { x: box.x + (x / EMU_PER_PX) * scale, y: box.y + (y / EMU_PER_PX) * scale };
}

async function openMaster(p: Page) {
  await p.locator("[role=tab][data-ribbon-tab=view]").click();
  await button(p, "Slide Master").click();
  await p.getByTestId("master-panel").waitFor();
}

// The new deck's one slide uses "title": its centred title and subtitle frames.
const TITLE = { x: 1524000, y: 1122363, w: 9144000, h: 2387600 };
const SUBTITLE = { x: 1524000, y: 3602038, w: 9144000, h: 1655762 };
const centre = (f: typeof TITLE) => [f.x + f.w / 2, f.y + f.h / 2] as const;

/** Selects a frame with a click at its centre; answers that point. */
async function selectFrame(p: Page, f: typeof TITLE): Promise<{ x: number; y: number }> {
  const point = await at(p, ...centre(f));
  await p.mouse.click(point.x, point.y);
  await expect.poll(() => stage(p).getAttribute("data-selection-count")).toBe("1");
  return point;
}

describe("master view", () => {
  it("opens on the slide's layout, names inserted layouts in turn and leaves Delete Layout off while slides use one", async () => {
    await withPage(async (o) => {
      await openMaster(o.page);
      expect(await current(o.page)).toBe("layout:title");
      expect(await stage(o.page).getAttribute("data-master-view")).toBe("title");
      const entries = await o.page.getByTestId("master-thumb").evaluateAll((els: Element[]) => els.map((e) => e.getAttribute("data-target")));
      expect(entries[0]).toBe("master");
      expect(await o.page.locator("[data-testid=master-thumb][data-target='layout:title']").getAttribute("title")).toBe("Title Slide: used by 1 slide");

      const del = button(o.page, "Delete Layout");
      expect(await del.isDisabled()).toBe(true);
      expect(await del.getAttribute("title")).toContain("Slides use this layout");

      const from = o.calls.length;
      for (let i = 1; i <= 3; i++) {
        await button(o.page, "Insert Layout").click();
        await expect.poll(() => applied(o, from).length).toBe(i);
      }
      expect(applied(o, from)).toEqual(["Custom Layout", "1_Custom Layout", "2_Custom Layout"].map((name) => ({ type: "addLayout", name })));
      await expect.poll(() => current(o.page)).toBe("layout:custom:2_Custom Layout");
      expect(await button(o.page, "Delete Layout").isDisabled()).toBe(false);

      // Arrow Up in the panel goes to the previous entry; Close leaves master view for Home.
      await o.page.getByTestId("master-panel").focus();
      await o.page.keyboard.press("ArrowUp");
      await expect.poll(() => current(o.page)).toBe("layout:custom:1_Custom Layout");
      await button(o.page, "Close Master View").click();
      await o.page.getByTestId("slide-list").waitFor();
      expect(await o.page.locator("[role=tab][aria-selected=true]").getAttribute("data-ribbon-tab")).toBe("home");
    });
  });

  it("opens the layout menu on a right-click on the stage, on a frame or beside it, and acts from it", async () => {
    await withPage(async (o) => {
      const p = o.page;
      await openMaster(p);
      const menuItems = () => p.getByRole("menu").getByRole("menuitem").evaluateAll((els: Element[]) =>
        els.map((e) => [e.textContent?.replace(/\s+/g, " ").trim().replace(/ ?(Alt|Shift)\+F9$/, ""), (e as HTMLButtonElement).disabled || e.getAttribute("aria-disabled") === "true"]));
      const onLayout = [
        ["Insert Layout", false], ["Duplicate Layout", false], ["Delete Layout", true], ["Rename Layout…", false],
        ["Format Background…", false], ["Guides", false], ["Gridlines", false], ["Smart Guides ✓", false],
        ["Add Vertical Guide", false], ["Add Horizontal Guide", false], ["Grid and Guides…", false], ["Close Master View", false],
      ];
      // On the title frame, and on the slide beside the frames.
      const frame = await at(p, ...centre(TITLE));
      await p.mouse.click(frame.x, frame.y, { button: "right" });
      await expect.poll(menuItems).toEqual(onLayout);
      await p.keyboard.press("Escape");
      await p.getByRole("menu").waitFor({ state: "detached" });
      const beside = await at(p, 200000, 200000);
      await p.mouse.click(beside.x, beside.y, { button: "right" });
      await expect.poll(menuItems).toEqual(onLayout);
      const from = o.calls.length;
      await p.getByRole("menu").getByRole("menuitem", { name: "Insert Layout" }).click();
      await expect.poll(() => applied(o, from)).toEqual([{ type: "addLayout", name: "Custom Layout" }]);
      await expect.poll(() => stage(p).getAttribute("data-master-view")).toBe("custom:Custom Layout");

      // On the master, the layout entries are off.
      await p.locator("[data-testid=master-thumb][data-target=master]").click();
      await expect.poll(() => stage(p).getAttribute("data-master-view")).toBe("master");
      await p.mouse.click(beside.x, beside.y, { button: "right" });
      await expect.poll(async () => (await menuItems()).slice(0, 4)).toEqual([
        ["Insert Layout", false], ["Duplicate Layout", true], ["Delete Layout", true], ["Rename Layout…", true],
      ]);
      await p.getByRole("menu").getByRole("menuitem", { name: "Close Master View" }).click();
      await p.getByTestId("slide-list").waitFor();
      expect(await stage(p).getAttribute("data-master-view")).toBe(null);
    });
  });

  it("renames a layout from the panel menu, the target following it, and deletes it once no slide uses it", async () => {
    await withPage(async (o) => {
      await openMaster(o.page);
      const p = o.page;
      await button(p, "Insert Layout").click();
      await expect.poll(() => current(p)).toBe("layout:custom:Custom Layout");
      const thumb = p.locator("[data-testid=master-thumb][data-target='layout:custom:Custom Layout']");
      await thumb.click({ button: "right" });
      const menu = p.getByRole("menu");
      expect(await menu.getByRole("menuitem", { name: "Delete Layout" }).isDisabled()).toBe(false);
      await menu.getByRole("menuitem", { name: "Rename Layout…" }).click();
      const field = p.getByTestId("layout-name");
      expect(await field.inputValue()).toBe("Custom Layout");
      await field.fill("   ");
      expect(await p.getByTestId("dialog-ok").isDisabled()).toBe(true);
      let from = o.calls.length;
      await field.fill(" Agenda ");
      await p.getByTestId("dialog-ok").click();
      await expect.poll(() => applied(o, from)).toEqual([{ type: "renameLayout", layout: "custom:Custom Layout", name: "Agenda" }]);
      await expect.poll(() => current(p)).toBe("layout:custom:Agenda");

      from = o.calls.length;
      await p.locator("[data-testid=master-thumb][data-target='layout:custom:Agenda']").click({ button: "right" });
      await p.getByRole("menu").getByRole("menuitem", { name: "Delete Layout" }).click();
      await expect.poll(() => applied(o, from)).toEqual([{ type: "deleteLayout", layout: "custom:Agenda" }]);
      await expect.poll(() => current(p)).toBe("master");
    });
  });

  it("hides the master's graphics on a layout and shows them again with one undo", async () => {
    await withPage(async (o) => {
      await openMaster(o.page);
      const hide = button(o.page, "Hide background graphics");
      expect(await hide.getAttribute("aria-pressed")).toBe("false");
      const from = o.calls.length;
      await hide.click();
      await expect.poll(() => hide.getAttribute("aria-pressed")).toBe("true");
      expect(applied(o, from)).toEqual([{ type: "setBackground", target: { kind: "layout", value: "title" }, fill: null, hideMasterShapes: true }]);
      await o.page.keyboard.press("Control+z");
      await expect.poll(() => hide.getAttribute("aria-pressed")).toBe("false");
    });
  });

  it("moves a placeholder by dragging its frame and removes it with Delete, each undone in one step, and refuses what a master cannot hold", async () => {
    await withPage(async (o) => {
      await openMaster(o.page);
      const p = o.page;
      const start = await selectFrame(p, SUBTITLE);

      let from = o.calls.length;
      await p.mouse.move(start.x, start.y);
      await p.mouse.down();
      for (let i = 1; i <= 8; i++) await p.mouse.move(start.x + 10 * i, start.y);
      await p.mouse.up();
      await expect.poll(() => applied(o, from).length).toBe(1);
      const [moved] = applied(o, from) as { type: string; placeholder: string; idx: number; patch: { transform: { x: number; y: number } } }[];
      expect(moved).toMatchObject({ type: "setMasterPlaceholderProps", target: { kind: "layout", value: "title" }, placeholder: "subtitle", idx: 1 });
      expect(moved.patch.transform.x).toBeGreaterThan(SUBTITLE.x);
      expect(moved.patch.transform.y).toBe(SUBTITLE.y);
      await expect.poll(async () => Number((await stage(p).getAttribute("data-selection-box"))!.split(",")[0])).toBe(moved.patch.transform.x);

      from = o.calls.length;
      await p.keyboard.press("Control+z");
      await expect.poll(async () => (await stage(p).getAttribute("data-selection-box"))?.split(",")[0]).toBe(String(SUBTITLE.x));
      expect(requestsOf(o, "undo", from)).toBe(1);

      from = o.calls.length;
      await p.keyboard.press("Delete");
      await expect.poll(() => applied(o, from)).toEqual([{ type: "removePlaceholder", target: { kind: "layout", value: "title" }, placeholder: "subtitle", idx: 1 }]);
      await expect.poll(() => stage(p).getAttribute("data-selection-count")).toBe("0");
      await p.keyboard.press("Control+z");
      // The frame is back once the undo's reply is: a click there selects it again.
      await expect.poll(async () => {
        await p.mouse.click(start.x, start.y);
        return stage(p).getAttribute("data-selection-count");
      }).toBe("1");

      // Duplicating a frame is nothing a master holds: the notice, and nothing sent.
      from = o.calls.length;
      await p.keyboard.press("Control+d");
      await expect.poll(() => p.getByTestId("info").textContent()).toBe("Only position, size, text formatting and prompt text of master placeholders can be changed");
      expect(applied(o, from)).toEqual([]);
    });
  });

  it("sizes a frame of the layout from the format pane, as one command on the layout's placeholder", async () => {
    await withPage(async (o) => {
      await openMaster(o.page);
      const p = o.page;
      await selectFrame(p, TITLE);
      // In master view the stage's menu holds only the view's entries: Home › Arrange leads to the pane.
      await p.locator("[role=tab][data-ribbon-tab=home]").click();
      await button(p, "Arrange").click();
      await p.getByRole("menuitem", { name: "More Rotation Options…" }).click();
      const width = p.getByTestId("fmt-width");
      // The pane shows the layout's frame: 9144000 EMU are 10 in.
      await expect.poll(() => width.inputValue()).toBe("10");
      const from = o.calls.length;
      await width.fill("5");
      await width.press("Enter");
      await expect.poll(() => applied(o, from).length).toBe(1);
      expect(applied(o, from)[0]).toMatchObject({
        type: "setMasterPlaceholderProps",
        target: { kind: "layout", value: "title" },
        placeholder: "centeredTitle",
        patch: { transform: { x: TITLE.x, y: TITLE.y, w: 4572000, h: TITLE.h } },
      });
      await expect.poll(async () => (await stage(p).getAttribute("data-selection-box"))?.split(",")[2]).toBe("4572000");
      await expect.poll(() => width.inputValue()).toBe("5");
    });
  });

  it("keeps typed text as the prompt and clears it when the sample text is typed back", async () => {
    await withPage(async (o) => {
      await openMaster(o.page);
      const p = o.page;
      const [cx, cy] = centre(TITLE);
      const point = await at(p, cx, cy);
      const type = async (text: string) => {
        await p.mouse.dblclick(point.x, point.y);
        await p.getByLabel("Shape text").waitFor();
        await p.keyboard.press("Control+a");
        await p.keyboard.type(text);
        await p.keyboard.press("Escape");
      };
      let from = o.calls.length;
      await type("Quarterly review");
      await expect.poll(() => applied(o, from)).toEqual([
        { type: "setPlaceholderPrompt", target: { kind: "layout", value: "title" }, placeholder: "centeredTitle", prompt: "Quarterly review" },
      ]);
      from = o.calls.length;
      await type("Click to edit Master title style");
      await expect.poll(() => applied(o, from)).toEqual([
        { type: "setPlaceholderPrompt", target: { kind: "layout", value: "title" }, placeholder: "centeredTitle", prompt: null },
      ]);
    });
  });

  it("steps the text level with Tab and Shift+Tab on the master's body", async () => {
    await withPage(async (o) => {
      await openMaster(o.page);
      const p = o.page;
      await p.locator("[data-testid=master-thumb][data-target=master]").click();
      await expect.poll(() => current(p)).toBe("master");
      // The master's body: 838200, 1825625, 10515600 × 4351338.
      const body = await at(p, 838200 + 10515600 / 2, 1825625 + 4351338 / 2);
      await p.mouse.click(body.x, body.y);
      await expect.poll(() => stage(p).getAttribute("data-selection-count")).toBe("1");
      const level = p.getByTestId("master-level");
      expect(await level.inputValue()).toBe("all");
      await p.keyboard.press("Tab");
      await expect.poll(() => level.inputValue()).toBe("1");
      expect(await p.getByTestId("info").textContent()).toBe("Formatting applies to text level 1");
      await p.keyboard.press("Shift+Tab");
      await expect.poll(() => level.inputValue()).toBe("all");
    });
  });
});
