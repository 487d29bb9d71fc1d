import { afterEach, describe, expect, it, vi } from "vitest";

import type { Animation, PresentationData, Shape, Slide } from "../../platform/model/generated";
import { deepFreeze } from "../../render/effects/freeze";
import { MAX_TIMEOUT_MS, waitFor, type WaitTimer } from "./long_wait";
import {
  advanceWait, clickAction, customShowSlides, hasOutgoing, keyAction, markPlayed, navigate, navStateFor, nextVisit, showSlides,
  showStart, swipeAction, type NavState, type ShowAction,
} from "./navigation";

const base: NavState = deepFreeze({
  index: 0, count: 3, blank: "none", ended: false, typed: "", step: 0,
  steps: [0, 2, 1], clickAdvance: [true, false, true], autoStopped: false, loop: false,
});
const at = (extra: Partial<NavState>): NavState => deepFreeze({ ...base, ...extra });

describe("navigation transitions", () => {
  it.each<[string, NavState, ShowAction, Partial<NavState> | null]>([
    ["next goes to the next slide when the steps are done", base, { type: "next" }, { index: 1, step: 0 }],
    ["next plays the slide's next step", at({ index: 1 }), { type: "next", via: "click" }, { index: 1, step: 1 }],
    ["a click on a slide that does not advance on click changes nothing once its steps are done", at({ index: 1, step: 2 }), { type: "next", via: "click" }, {}],
    ["a key still advances it", at({ index: 1, step: 2 }), { type: "next" }, { index: 2, step: 0 }],
    ["the timer still advances it", at({ index: 1, step: 2 }), { type: "next", via: "timer" }, { index: 2, step: 0 }],
    ["next on the last slide shows the end screen", at({ index: 2, step: 1 }), { type: "next" }, { ended: true }],
    ["with loop it returns to the first slide at step 0", at({ index: 2, step: 1, loop: true }), { type: "next" }, { index: 0, step: 0 }],
    ["next on the end screen ends the show", at({ index: 2, step: 1, ended: true }), { type: "next", via: "click" }, null],
    ["a timer next on the end screen does nothing", at({ index: 2, step: 1, ended: true }), { type: "next", via: "timer" }, {}],
    ["next lifts a blank screen and nothing else", at({ blank: "black" }), { type: "next" }, { blank: "none" }],
    ["next lifts a blank screen even over the end screen", at({ blank: "white", ended: true }), { type: "next" }, { blank: "none" }],
    ["prev lifts a blank screen", at({ index: 1, blank: "white" }), { type: "prev" }, { blank: "none" }],
    ["prev on the end screen returns to the last slide at its step", at({ index: 2, step: 1, ended: true }), { type: "prev" }, { ended: false }],
    ["prev goes back one step", at({ index: 1, step: 2 }), { type: "prev" }, { step: 1 }],
    ["prev at step 0 shows the previous slide with all its steps", at({ index: 2 }), { type: "prev" }, { index: 1, step: 2 }],
    ["prev on the first slide changes nothing", base, { type: "prev" }, {}],
    ["a digit is typed", at({ typed: "12" }), { type: "digit", digit: "3" }, { typed: "123" }],
    ["five digits keep the last four", at({ typed: "1234" }), { type: "digit", digit: "5" }, { typed: "2345" }],
    ["enter goes to the typed slide", at({ typed: "2", index: 2, step: 1, blank: "black", ended: true }), { type: "enter" },
      { typed: "", index: 1, step: 0, blank: "none", ended: false }],
    ["a typed number beyond the list clamps to the last slide", at({ typed: "12" }), { type: "enter" }, { typed: "", index: 2 }],
    ["a typed 0 clamps to the first", at({ typed: "0", index: 2 }), { type: "enter" }, { typed: "", index: 0 }],
    ["enter with nothing typed acts as next", base, { type: "enter" }, { index: 1 }],
    ["first", at({ index: 2, step: 1, blank: "white" }), { type: "first" }, { index: 0, step: 0, blank: "none" }],
    ["last", at({ ended: false, step: 0 }), { type: "last" }, { index: 2, step: 0 }],
    ["goto", at({ index: 2, ended: true }), { type: "goto", index: 1 }, { index: 1, ended: false }],
    ["goto clamps", base, { type: "goto", index: 99 }, { index: 2 }],
    ["goto clamps below", at({ index: 1 }), { type: "goto", index: -4 }, { index: 0 }],
    ["blank black", base, { type: "blank", color: "black" }, { blank: "black" }],
    ["blank black again returns to the slide", at({ blank: "black" }), { type: "blank", color: "black" }, { blank: "none" }],
    ["white while black is up turns white", at({ blank: "black" }), { type: "blank", color: "white" }, { blank: "white" }],
    ["toggleAuto stops automatic advance", base, { type: "toggleAuto" }, { autoStopped: true }],
    ["toggleAuto again starts it", at({ autoStopped: true }), { type: "toggleAuto" }, { autoStopped: false }],
    ["any other action clears the typed digits", at({ typed: "12" }), { type: "toggleAuto" }, { typed: "", autoStopped: true }],
    ["exit ends the show", base, { type: "exit" }, null],
  ])("%s", (_n, state, action, want) => {
    const got = navigate(state, deepFreeze(action));
    if (want === null) expect(got).toBeNull();
    else expect(got).toEqual({ ...state, ...want });
  });

  it("typing 1, 2 and Enter goes to slide 12", () => {
    let s: NavState | null = navStateFor(Array.from({ length: 20 }, (_, i) => ({ id: i + 1, layout: "blank" })), 0, false);
    for (const k of ["1", "2", "Enter"]) s = navigate(s!, keyAction(k)!);
    expect(s).toMatchObject({ index: 11, typed: "" });
  });
});

const shape = (id: number, extra: Partial<Shape> = {}): Shape => ({ id, transform: { x: 0, y: 0, w: 1, h: 1 }, kind: { kind: "auto", value: { geometry: "rect" } }, ...extra });
const clip = (id: number): Shape => ({ id, transform: { x: 0, y: 0, w: 1, h: 1 }, kind: { kind: "media", value: { kind: "audio", media: 1, start: "inClickSequence" } } });
const fade = (id: number, extra: Partial<Animation> = {}): Animation => ({ id, shape: 1, kind: "entrance", effect: "fade", trigger: "onClick", durationMs: 500, ...extra });
const slide = (id: number, extra: Partial<Slide> = {}): Slide => ({ id, layout: "blank", shapes: [shape(1)], ...extra });

describe("the slides of a show", () => {
  const slides = [
    slide(1, { animations: [fade(1), fade(2)], shapes: [shape(1), clip(2)] }),
    slide(2, { transition: { kind: "fade", durationMs: 700, advanceOnClick: false, advanceAfterMs: 2000 } }),
    slide(3, { hidden: true }),
    slide(4),
    slide(5, { hidden: true }),
  ];
  const pres = (settings: PresentationData["showSettings"] = {}, customShows: PresentationData["customShows"] = []): PresentationData =>
    deepFreeze({ slides, showSettings: settings, customShows });
  const ids = (r: { slides: Slide[] }) => r.slides.map((s) => s.id);

  it.each<[string, PresentationData, Parameters<typeof showSlides>[1], number[], number, boolean]>([
    ["hidden slides are skipped, but not the current one", pres(), { currentSlide: 3 }, [1, 2, 3, 4], 2, false],
    ["a range limits the list", pres({ range: { start: 2, end: 4 } }), { currentSlide: 4 }, [2, 4], 1, false],
    ["a current slide outside the list starts at 0", pres({ range: { start: 2, end: 4 } }), { currentSlide: 1 }, [2, 4], 0, false],
    ["a custom show keeps its order, existing and visible slides only", pres({}, [{ id: 7, name: "c", slideIds: [4, 99, 3, 1] }]),
      { customShow: 7, currentSlide: 2 }, [4, 1], 0, false],
    ["a custom show without playable slides falls back to the ordinary list", pres({}, [{ id: 7, name: "c", slideIds: [3, 5] }]),
      { customShow: 7, currentSlide: 2 }, [1, 2, 4], 1, false],
    ["loop", pres({ loop: true }), {}, [1, 2, 4], 0, true],
    ["a kiosk show loops even when loop is off", pres({ showType: "kiosk" }), {}, [1, 2, 4], 0, true],
    ["a rehearsal never loops", pres({ showType: "kiosk", loop: true }), { rehearse: true }, [1, 2, 4], 0, false],
  ])("%s", (_n, p, opts, want, start, loop) => {
    const r = showSlides(p, opts);
    expect([ids(r), r.start, r.loop]).toEqual([want, start, loop]);
  });

  it.each<[string, PresentationData, Parameters<typeof showSlides>[1], number[], (number | undefined)[]]>([
    ["steps per slide count clicks and clips in the click sequence", pres(), {}, [3, 0, 0], [undefined, 2000, undefined]],
    ["without animation only the clips still take a click", pres({ withoutAnimation: true }), {}, [1, 0, 0], [undefined, 2000, undefined]],
    ["without timings the advance time is dropped", pres({ useTimings: false }), {}, [3, 0, 0], [undefined, undefined, undefined]],
    ["recording drops it too", pres(), { record: true }, [3, 0, 0], [undefined, undefined, undefined]],
  ])("%s", (_n, p, opts, steps, after) => {
    const r = showSlides(p, opts);
    const s = navStateFor(r.slides, r.start, r.loop);
    expect([s.steps, s.clickAdvance, r.slides.map((x) => x.transition?.advanceAfterMs)]).toEqual([steps, [true, false, true], after]);
  });

  it.each<[string, PresentationData, Parameters<typeof showStart>[1], object]>([
    ["the settings' custom show", pres({ customShow: 7 }, [{ id: 7, name: "c", slideIds: [4] }]), {}, { customShow: 7 }],
    ["not when rehearsing", pres({ customShow: 7 }, [{ id: 7, name: "c", slideIds: [4] }]), { rehearse: true }, { slide: 1 }],
    ["not when it has no playable slides", pres({ customShow: 7 }, [{ id: 7, name: "c", slideIds: [5] }]), {}, { slide: 1 }],
    ["the range's first visible slide", pres({ range: { start: 3, end: 5 } }), {}, { slide: 4 }],
    ["the range's first slide when all are hidden", pres({ range: { start: 5, end: 5 } }), {}, { slide: 5 }],
  ])("present from the beginning: %s", (_n, p, opts, want) => {
    expect(showStart(p, opts)).toEqual(want);
  });

  it("a custom show's slides", () => {
    expect(customShowSlides(pres({}, [{ id: 7, name: "c", slideIds: [2, 5, 2] }]), 7).map((s) => s.id)).toEqual([2, 2]);
    expect(customShowSlides(pres(), 8)).toEqual([]);
  });
});

describe("visits", () => {
  it("the first visit is forward from nowhere; the same index keeps its record", () => {
    const v = nextVisit(null, 0, 0);
    expect(v).toEqual({ index: 0, forward: true, from: -1, fromStep: 0, seq: 1, entry: { played: false }, transition: { played: false } });
    expect(hasOutgoing(v)).toBe(false);
    const played = markPlayed(markPlayed(v, "entry"), "transition");
    expect(nextVisit(played, 0, 3)).toBe(played);
  });

  it.each<[string, number, number, boolean, boolean]>([
    ["goto 2 → 7 plays slide 7's transition", 1, 6, true, true],
    ["goto 7 → 2 plays none", 6, 1, false, false],
    ["wrapping from the last slide to the first plays none", 9, 0, false, false],
  ])("%s", (_n, from, to, forward, outgoing) => {
    const v = nextVisit(markPlayed(nextVisit(nextVisit(null, 0, 0), from, 0), "entry"), to, 2);
    expect([v.forward, hasOutgoing(v), v.from, v.fromStep, v.seq, v.entry.played]).toEqual([forward, outgoing, from, 2, 3, false]);
  });
});

describe("keys and pointer", () => {
  it.each<[string, ShowAction | null]>([
    ["7", { type: "digit", digit: "7" }], ["Escape", { type: "exit" }], ["Enter", { type: "enter" }],
    [" ", { type: "next" }], ["N", { type: "next" }], ["PageDown", { type: "next" }], ["ArrowDown", { type: "next" }],
    ["Backspace", { type: "prev" }], ["p", { type: "prev" }], ["ArrowUp", { type: "prev" }],
    ["Home", { type: "first" }], ["End", { type: "last" }],
    [".", { type: "blank", color: "black" }], ["B", { type: "blank", color: "black" }], [",", { type: "blank", color: "white" }],
    ["w", { type: "blank", color: "white" }], ["S", { type: "toggleAuto" }], ["x", null], ["F5", null], ["toString", null],
  ])("key %j", (key, want) => {
    expect(keyAction(key)).toEqual(want);
  });

  it.each<[number, boolean, string]>([[499, false, "prev"], [500, false, "next"], [333, true, "prev"], [334, true, "next"], [400, true, "next"]])(
    "a click at %d of 1000 (thirds %s)", (x, thirds, want) => {
      expect(clickAction(x, 1000, thirds).type).toBe(want);
    });

  it.each<[number, number, string | null]>([[-60, 10, "next"], [60, -39, "prev"], [49, 0, null], [-60, 41, null]])(
    "a swipe of %d, %d", (dx, dy, want) => {
      expect(swipeAction(dx, dy)?.type ?? null).toBe(want);
    });
});

describe("the automatic-advance wait", () => {
  const timed = (transition: Slide["transition"], animations: Animation[] = []) => deepFreeze(slide(1, { transition, animations }));
  const state = (extra: Partial<NavState> = {}) => at({ index: 0, count: 1, steps: [1], clickAdvance: [true], ...extra });
  const anims = [fade(1, { trigger: "afterPrevious", durationMs: 3000 }), fade(2, { durationMs: 1200 })];
  it.each<[string, Slide, Partial<NavState>, number | null]>([
    ["0 ms on a slide whose animations take 3 s waits 3 s", timed({ kind: "none", durationMs: 0, advanceAfterMs: 0 }, anims), {}, 3000],
    ["the transition counts at step 0", timed({ kind: "fade", durationMs: 700, advanceAfterMs: 1000 }, anims), {}, 3700],
    ["a stated time longer than the busy time", timed({ kind: "fade", durationMs: 700, advanceAfterMs: 9000 }, anims), {}, 9000],
    ["at step 1 the click group's duration", timed({ kind: "fade", durationMs: 700, advanceAfterMs: 0 }, anims), { step: 1 }, 1200],
    ["a step without a group", timed({ kind: "fade", durationMs: 700, advanceAfterMs: 50 }, anims), { step: 4 }, 50],
    ["the longest wait is kept whole", timed({ kind: "none", durationMs: 0, advanceAfterMs: 4294967295 }), {}, 4294967295],
    ["no advance time, no timer", timed({ kind: "fade", durationMs: 700 }, anims), {}, null],
    ["no timer on a blank screen", timed({ kind: "none", durationMs: 0, advanceAfterMs: 0 }), { blank: "black" }, null],
    ["no timer on the end screen", timed({ kind: "none", durationMs: 0, advanceAfterMs: 0 }), { ended: true }, null],
    ["no timer when stopped", timed({ kind: "none", durationMs: 0, advanceAfterMs: 0 }), { autoStopped: true }, null],
  ])("%s", (_n, s, extra, want) => {
    expect(advanceWait(state(extra), s)).toBe(want);
  });
});

describe("long waits", () => {
  afterEach(() => {
    vi.useRealTimers();
  });

  it("the timers fire a timeout beyond 2^31 − 1 ms at once, which is why waits are chained", () => {
    vi.useFakeTimers();
    const fired = vi.fn();
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    setTimeout(fired, 4294967295);
    vi.advanceTimersByTime(1);
    expect(fired).toHaveBeenCalledTimes(1);
    warn.mockRestore();
  });

  it.each<[number]>([[4294967295], [MAX_TIMEOUT_MS + 1], [30 * 24 * 3600 * 1000]])("a wait of %d ms fires once, when it has passed", (ms) => {
    vi.useFakeTimers();
    const fired = vi.fn();
    waitFor(ms, fired);
    vi.advanceTimersByTime(MAX_TIMEOUT_MS);
    vi.advanceTimersByTime(ms - MAX_TIMEOUT_MS - 1);
    expect(fired).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(fired).toHaveBeenCalledTimes(1);
    vi.advanceTimersByTime(10 * MAX_TIMEOUT_MS);
    expect(fired).toHaveBeenCalledTimes(1);
  });

  it("no single timeout is longer than 2^31 − 1 ms, and a cancelled wait never fires", () => {
    let now = 0;
    const pending: { fn: () => void; at: number; id: number }[] = [];
    const delays: number[] = [];
    let ids = 0;
    const timer: WaitTimer = {
      setTimeout: (fn, ms) => {
        delays.push(ms);
        pending.push({ fn, at: now + ms, id: ++ids });
        return ids;
      },
      clearTimeout: (h) => {
        const i = pending.findIndex((p) => p.id === h);
        if (i >= 0) pending.splice(i, 1);
      },
      now: () => now,
    };
    const run = () => {
      const p = pending.shift()!;
      now = p.at + 5; // each timeout a little late
      p.fn();
    };
    const fired = vi.fn();
    waitFor(4294967295, fired, timer);
    run();
    expect(delays).toEqual([MAX_TIMEOUT_MS, MAX_TIMEOUT_MS - 4]);
    expect(fired).not.toHaveBeenCalled();
    run();
    expect(fired).toHaveBeenCalledTimes(1);
    expect(delays).toHaveLength(2);

    const never = vi.fn();
    const cancel = waitFor(MAX_TIMEOUT_MS * 2, never, timer);
    run();
    cancel();
    expect(pending).toHaveLength(0);
    expect(never).not.toHaveBeenCalled();
  });

  it.each<[number]>([[0], [-5], [Number.NaN]])("a wait of %d fires on the next turn", (ms) => {
    vi.useFakeTimers();
    const fired = vi.fn();
    waitFor(ms, fired);
    expect(fired).not.toHaveBeenCalled();
    vi.advanceTimersByTime(0);
    expect(fired).toHaveBeenCalledTimes(1);
  });
});
