// The Slide Show tab's commands over a real core, pressed through the
// controls the tab builds: hiding the slides selected in the sorter
// together, and the custom-show menu.
import { isValidElement, type ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";

import type { MenuEntry } from "../controls/Menu";
import { startStore, translate, undoable, type Harness } from "../../document/store/testing/store_harness";
import { editorFlags, type EditorTabContext } from "./tab_context";
import { slideShowTab } from "./view_tabs";

let h: Harness;
let ids: number[];
beforeEach(async () => {
  h = await startStore();
  const first = h.store.getState().pres!.slides[0].id;
  for (let i = 0; i < 3; i++) {
    const last = h.store.getState().pres!.slides.at(-1)!.id;
    await h.fixture({ type: "addSlide", layout: "blank", after: last });
  }
  ids = h.store.getState().pres!.slides.map((s) => s.id);
  expect(ids[0]).toBe(first);
});
afterEach(() => h.close());

function context(): EditorTabContext {
  const state = h.store.getState();
  return {
    store: h.store, state, services: null as never, host: null, t: translate, combo: (c: string) => c,
    flags: editorFlags(state), textFormat: null, compact: false, actions: {},
  };
}

/** The control of the tab whose label is `label`, searched through the groups' elements. */
function control(label: string): Record<string, unknown> {
  const seen: Record<string, unknown>[] = [];
  const walk = (node: ReactNode) => {
    if (Array.isArray(node)) return node.forEach(walk);
    if (!isValidElement(node)) return;
    const props = node.props as Record<string, unknown>;
    if (props.label === label) seen.push(props);
    walk(props.children as ReactNode);
  };
  for (const g of slideShowTab(context()).groups) walk(g.items as ReactNode);
  expect(seen).toHaveLength(1);
  return seen[0];
}

const hidden = () => h.store.getState().pres!.slides.filter((s) => s.hidden === true).map((s) => s.id);

describe("Hide slide", () => {
  it("hides the three slides selected in the sorter in one step, and shows them again when all three are hidden", async () => {
    const [a, , c, d] = ids;
    h.store.set({ view: "sorter", current: c, slideSel: [a, c, d] });
    const sent = await undoable(h, async () => {
      (control("Hide slide").onClick as () => void)();
      await expect.poll(() => hidden()).toEqual([a, c, d]);
    });
    expect(sent).toEqual([{ type: "setSlidesHidden", slides: [a, c, d], hidden: true }]);
    expect(control("Hide slide").pressed).toBe(true);
    (control("Hide slide").onClick as () => void)();
    await expect.poll(() => hidden()).toEqual([]);
  });

  it("hides only the current slide outside the sorter", async () => {
    const [a, b] = ids;
    h.store.set({ view: "normal", current: b, slideSel: [a, b] });
    (control("Hide slide").onClick as () => void)();
    await expect.poll(() => hidden()).toEqual([b]);
  });
});

describe("Custom Slide Show", () => {
  it("lists a custom show without slides disabled, and starts one with slides", async () => {
    const [a, b] = ids;
    await h.fixture({ type: "setCustomShows", shows: [{ id: 7, name: "Empty" }, { id: 8, name: "Pair", slideIds: [a, b] }] });
    const menu = control("Custom Slide Show").menu as MenuEntry[];
    const shows = menu.filter((e): e is Extract<MenuEntry, { id: string }> => !e.separator && e.id.startsWith("show-"));
    expect(shows.map((e) => [e.label, e.disabled])).toEqual([["Empty", true], ["Pair", false]]);
    expect(menu.some((e) => e.separator)).toBe(true);
    shows[1].onSelect();
    await expect.poll(() => h.store.getState().showRequest).toEqual({ customShow: 8 });
  });

  it("offers only Custom Shows… without any custom show", () => {
    const menu = control("Custom Slide Show").menu as MenuEntry[];
    expect(menu.map((e) => (e.separator ? "-" : e.label))).toEqual(["Custom Shows…"]);
  });
});
