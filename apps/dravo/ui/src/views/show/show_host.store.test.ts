// Starting a show from the editor store over a real core.
import { afterEach, beforeEach, describe, expect, it } from "vitest";

import { setView } from "../../document/store/ops/view";
import { selectSlide } from "../../document/store/ops/slides";
import { startStore, type Harness } from "../../document/store/testing/store_harness";
import { prepareShow } from "./ShowHost";

let h: Harness;
beforeEach(async () => {
  h = await startStore();
});
afterEach(() => h.close());

async function threeSlides(): Promise<number[]> {
  await h.fixture({ type: "addSlide", layout: "blank", after: 1 });
  const second = h.store.getState().pres!.slides[1].id;
  await h.fixture({ type: "addSlide", layout: "blank", after: second });
  return h.store.getState().pres!.slides.map((s) => s.id);
}

describe("starting a show", () => {
  it("from the beginning makes the first slide current and leaves the reading view", async () => {
    const ids = await threeSlides();
    await selectSlide(h.store, ids[2]);
    await setView(h.store, "reading");
    const run = await prepareShow(h.store, "first");
    expect(run).toMatchObject({ mode: "single", customShow: null, current: ids[0] });
    expect([h.store.getState().current, h.store.getState().view]).toEqual([ids[0], "normal"]);
  });

  it("from the current slide keeps it; the presenter view needs one; the settings' custom show wins from the beginning", async () => {
    const ids = await threeSlides();
    await h.fixture({ type: "setCustomShows", shows: [{ id: 77, name: "short", slideIds: [ids[2]] }] });
    await h.fixture({ type: "setShowSettings", settings: { ...h.store.getState().pres!.showSettings, customShow: 77 } });
    await selectSlide(h.store, ids[1]);
    expect(await prepareShow(h.store, "current")).toMatchObject({ mode: "single", current: ids[1], customShow: null });
    expect(await prepareShow(h.store, "presenter")).toMatchObject({ mode: "presenter", current: ids[1] });
    const run = await prepareShow(h.store, "first");
    expect(run).toMatchObject({ customShow: 77 });
    // The editor's slide is left where it was.
    expect(h.store.getState().current).toBe(ids[1]);
    h.store.set({ current: null });
    expect(await prepareShow(h.store, "presenter")).toBeNull();
  });

  it("a rehearsal or recording starts from the first slide and never plays the settings' custom show; recording may start from the current slide", async () => {
    const ids = await threeSlides();
    await h.fixture({ type: "setCustomShows", shows: [{ id: 77, name: "short", slideIds: [ids[2]] }] });
    await h.fixture({ type: "setShowSettings", settings: { ...h.store.getState().pres!.showSettings, customShow: 77 } });
    for (const [from, timing, current] of [["rehearse", "rehearse", ids[0]], ["record", "record", ids[0]], ["recordCurrent", "record", ids[1]]] as const) {
      await selectSlide(h.store, ids[1]);
      expect(await prepareShow(h.store, from)).toMatchObject({ mode: "single", customShow: null, timing, current });
    }
  });
});
