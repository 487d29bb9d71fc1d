import { describe, expect, it } from "vitest";

import type { Animation, AnimationClass, AnimationEffect, EffectDirection, Transition, TransitionKind } from "../../platform/model/generated";
import {
  EFFECTS, EFFECT_ORDER, TRANSITIONS, TRANSITION_GROUPS, TRANSITION_ORDER, badges, changeTransition, clickNumbers, clockText,
  dropIndex, effectChangePatch, effectDirectionLabel, effectLabel, effectivePath, galleryEffectLabel, galleryEffects,
  hasEffects, movedAnimationOrder, newAnimation, paintedAnimations, presetPath, readClock, readSeconds, secondsText,
  spinStep, transitionDirectionLabel, type TransitionChange, TRIGGERS, animationClassLabel, transitionGroupLabel,
  transitionLabel, transitionOptionLabel, triggerLabel,
} from "./catalogue";
import { deepFreeze } from "./freeze";

const anim = (id: number, extra: Partial<Animation> = {}): Animation =>
  deepFreeze({ id, shape: 1, kind: "entrance", effect: "fade", trigger: "onClick", durationMs: 500, ...extra });

describe("catalogue tables", () => {
  it("holds every effect and transition kind once, in gallery order", () => {
    expect(EFFECT_ORDER).toHaveLength(43);
    expect(new Set(EFFECT_ORDER).size).toBe(43);
    expect(TRANSITION_ORDER).toHaveLength(32);
    expect(TRANSITION_GROUPS.flatMap((g) => g.kinds).sort()).toEqual([...TRANSITION_ORDER].sort());
    expect(Object.isFrozen(EFFECTS.flyIn.directions)).toBe(true);
  });

  it("every default direction is one the entry offers", () => {
    for (const e of EFFECT_ORDER) {
      const d = EFFECTS[e].defaultDirection;
      if (d) expect(EFFECTS[e].directions).toContain(d);
    }
    for (const k of TRANSITION_ORDER) {
      const t = TRANSITIONS[k];
      for (const d of [t.defaultDirection, t.galleryDirection]) if (d) expect(t.directions).toContain(d);
    }
  });

  it.each<[AnimationEffect, EffectDirection | null, string | null]>([
    ["pathLines", "right", "M 0 0 L 0.25 0 E"],
    ["pathLines", null, "M 0 0 L 0 0.25 E"],
    ["pathTurns", "left", "M 0 0 L 0.125 0 C 0.194 0 0.25 0.056 0.25 0.125 L 0.25 0.25 E"],
    ["pathLoops", "up", "M 0 0 C 0.05 0.1 0.15 0.1 0.15 0 C 0.15 -0.1 0.05 -0.1 0.08 0 C 0.11 0.1 0.21 0.1 0.25 0 E"],
    ["pathCustom", null, null],
    ["fade", null, null],
  ])("preset path of %s %s", (effect, dir, want) => {
    expect(presetPath(effect, dir)).toBe(want);
  });

  it("a stored path wins over the preset of the effective direction", () => {
    expect(effectivePath(anim(1, { effect: "pathArcs", kind: "path", direction: "up" }))).toMatch(/^M 0 0 C 0 -0.069/);
    expect(effectivePath(anim(1, { effect: "pathArcs", kind: "path", path: "M 0 0 L 1 1 E" }))).toBe("M 0 0 L 1 1 E");
  });
});

describe("transition changes", () => {
  const sound = { kind: "play", value: { media: 4 } } as const;
  it.each<[string, Transition | null, TransitionChange, Transition | null]>([
    ["push from a gallery gets up", null, { kind: "push" }, { kind: "push", durationMs: 1000, advanceOnClick: true, direction: "up" }],
    ["wipe from a gallery gets no direction", null, { kind: "wipe" }, { kind: "wipe", durationMs: 1000, advanceOnClick: true }],
    ["a new kind keeps advance, sound and on-click",
      { kind: "fade", durationMs: 700, advanceOnClick: false, advanceAfterMs: 3000, sound, direction: "left" }, { kind: "zoom" },
      { kind: "zoom", durationMs: 500, advanceOnClick: false, direction: "in", advanceAfterMs: 3000, sound }],
    ["direction in on wipe is refused", { kind: "wipe", durationMs: 1000 }, { direction: "in" }, { kind: "wipe", durationMs: 1000 }],
    ["an offered direction is set", { kind: "wipe", durationMs: 1000 }, { direction: "up" }, { kind: "wipe", durationMs: 1000, direction: "up" }],
    ["an option the kind lacks is refused", { kind: "fade", durationMs: 700 }, { option: "double" }, { kind: "fade", durationMs: 700 }],
    ["an offered option is set", { kind: "pageCurl", durationMs: 1000 }, { option: "single" }, { kind: "pageCurl", durationMs: 1000, option: "single" }],
    ["70000 ms stores 59000", { kind: "fade", durationMs: 700 }, { durationMs: 70000 }, { kind: "fade", durationMs: 59000 }],
    ["a duration is rounded", { kind: "fade", durationMs: 700 }, { durationMs: 1234.6 }, { kind: "fade", durationMs: 1235 }],
    ["advance −5 stores 0", { kind: "fade", durationMs: 700 }, { advanceAfterMs: -5 }, { kind: "fade", durationMs: 700, advanceAfterMs: 0 }],
    ["advance keeps long waits", null, { advanceAfterMs: 4294967295 }, { kind: "none", durationMs: 0, advanceOnClick: true, advanceAfterMs: 4294967295 }],
    ["advance beyond 32 bits is limited", null, { advanceAfterMs: 1e12 }, { kind: "none", durationMs: 0, advanceOnClick: true, advanceAfterMs: 4294967295 }],
    ["a non-finite advance is 0", null, { advanceAfterMs: Number.NaN }, { kind: "none", durationMs: 0, advanceOnClick: true, advanceAfterMs: 0 }],
    ["advance null removes it and with it the record", { kind: "none", durationMs: 0, advanceAfterMs: 5 }, { advanceAfterMs: null }, null],
    ["none keeps the sound", { kind: "fade", durationMs: 700, sound }, { kind: "none" }, { kind: "none", durationMs: 0, advanceOnClick: true, sound }],
    ["none with nothing else removes the transition", { kind: "fade", durationMs: 700 }, { kind: "none" }, null],
    ["none with an advance time keeps a none transition carrying it", { kind: "fade", durationMs: 700, advanceAfterMs: 4000 }, { kind: "none" },
      { kind: "none", durationMs: 0, advanceOnClick: true, advanceAfterMs: 4000 }],
    ["on-click off on no transition makes a record", null, { advanceOnClick: false }, { kind: "none", durationMs: 0, advanceOnClick: false }],
  ])("%s", (_n, current, change, want) => {
    expect(changeTransition(current ? deepFreeze(current) : current, deepFreeze(change))).toEqual(want);
  });
});

describe("effect changes and new animations", () => {
  it.each<[string, Partial<Animation>, AnimationClass, AnimationEffect, object]>([
    ["flyIn from the right into fade clears direction, 500 ms", { effect: "flyIn", direction: "right", durationMs: 900 }, "entrance", "fade",
      { kind: "entrance", effect: "fade", durationMs: 500, direction: null }],
    ["wipe down into flyIn keeps down", { effect: "wipe", direction: "down" }, "entrance", "flyIn",
      { kind: "entrance", effect: "flyIn", durationMs: 500 }],
    ["the same effect as exit keeps its duration", { effect: "flyIn", direction: "left", durationMs: 900 }, "exit", "flyIn",
      { kind: "exit", effect: "flyIn" }],
    ["into spin takes 2000 ms", { effect: "fade" }, "emphasis", "spin", { kind: "emphasis", effect: "spin", durationMs: 2000 }],
  ])("%s", (_n, a, cls, effect, want) => {
    expect(effectChangePatch(anim(1, a), cls, effect)).toEqual(want);
  });

  it("a new animation takes the effect's defaults", () => {
    expect(newAnimation(7, "emphasis", "spin")).toEqual({
      id: 0, shape: 7, kind: "emphasis", effect: "spin", trigger: "onClick", durationMs: 2000, delayMs: 0,
    });
  });
});

describe("labels", () => {
  it.each<[AnimationEffect, AnimationClass, string]>([
    ["appear", "exit", "dravo.fx.disappear"],
    ["growTurn", "exit", "dravo.fx.shrinkTurn"],
    ["flyIn", "exit", "dravo.fx.flyOut"],
    ["float", "exit", "dravo.fx.floatOut"],
    ["appear", "entrance", "dravo.fx.appear"],
    ["fade", "exit", "dravo.fx.fade"],
  ])("%s as %s", (effect, cls, key) => {
    expect(effectLabel(effect, cls)).toBe(key);
  });

  it("the shape family shares one gallery entry", () => {
    expect(galleryEffectLabel("diamond", "entrance")).toBe("dravo.fx.shape");
    expect(galleryEffects("exit")).toEqual(["appear", "fade", "flyIn", "float", "split", "wipe", "circle", "wheel", "randomBars",
      "growTurn", "zoom", "swivel", "bounce"]);
    expect(galleryEffects("path")).toEqual(["pathLines", "pathArcs", "pathTurns", "pathShapes", "pathLoops", "pathCustom"]);
    expect(galleryEffects("media")).toEqual(["mediaPlay", "mediaPause", "mediaStop"]);
  });

  it.each<[TransitionKind, EffectDirection, string]>([
    ["push", "left", "dravo.dir.fromRight"],
    ["push", "down", "dravo.dir.fromTop"],
    ["cover", "leftUp", "dravo.dir.fromBottomRight"],
    ["cover", "rightDown", "dravo.dir.fromTopLeft"],
    ["switch", "left", "dravo.dir.left"],
    ["flip", "right", "dravo.dir.right"],
    ["split", "horizontalIn", "dravo.dir.horizontalIn"],
  ])("transition %s %s", (kind, dir, key) => {
    expect(transitionDirectionLabel(kind, dir)).toBe(key);
  });

  it.each<[AnimationEffect, AnimationClass, EffectDirection, string]>([
    ["float", "entrance", "down", "dravo.dir.floatDown"],
    ["float", "exit", "up", "dravo.dir.floatUp"],
    ["pathLines", "path", "left", "dravo.dir.path.left"],
    ["flyIn", "entrance", "leftDown", "dravo.dir.fromBottomLeft"],
    ["flyIn", "exit", "up", "dravo.dir.toTop"],
    ["zoom", "entrance", "slideCenter", "dravo.dir.slideCenter"],
  ])("effect %s as %s %s", (effect, cls, dir, key) => {
    expect(effectDirectionLabel(effect, cls, dir)).toBe(key);
  });
});

describe("time texts", () => {
  it.each<[number, string]>([[500, "0.5"], [2000, "2"], [1250, "1.25"], [1234, "1.23"], [0, "0"]])("seconds of %d", (ms, t) => {
    expect(secondsText(ms)).toBe(t);
  });
  it.each<[string, number | null]>([
    [" 1.5 ", 1500], ["0,25", 250], ["2", 2000], ["0.0004", 0], ["-1", null], ["", null], ["abc", null], ["1e400", null], ["Infinity", null],
  ])("reading seconds %j", (t, ms) => {
    expect(readSeconds(t)).toBe(ms);
  });
  it.each<[number, string]>([[65250, "01:05.25"], [0, "00:00.00"], [-3000, "00:00.00"], [599999, "10:00.00"], [3725500, "62:05.50"]])(
    "clock of %d", (ms, t) => {
      expect(clockText(ms)).toBe(t);
    });
  it.each<[string, number | null]>([["01:05.25", 65250], ["5", 5000], ["2:03,5", 123500], [" 0:07 ", 7000], ["1:", null], ["a:05", null], ["-1", null]])(
    "reading clock %j", (t, ms) => {
      expect(readClock(t)).toBe(ms);
    });
  it.each<[number, boolean, number, number]>([
    [500, true, 10, 750], [600, true, 10, 750], [600, false, 10, 500], [500, false, 10, 250], [100, false, 10, 10], [58900, true, 10, 59000], [59000, true, 0, 59000],
  ])("spinner from %d up=%s (min %d)", (v, up, min, want) => {
    expect(spinStep(v, up, min)).toBe(want);
  });
});

describe("click numbers and badges", () => {
  it("main sequence withPrevious, onClick, afterPrevious, onClick gives 0, 1, 1, 2; a trigger counts from 1", () => {
    const list = deepFreeze([
      anim(1, { trigger: "withPrevious" }), anim(2), anim(3, { trigger: "afterPrevious" }),
      anim(4, { startOn: { kind: "click", value: 9 } }), anim(5),
      anim(6, { startOn: { kind: "click", value: 9 }, trigger: "withPrevious" }),
    ]);
    expect(clickNumbers(list)).toEqual([0, 1, 1, 1, 2, 1]);
  });

  it("one badge per shape and distinct (number, triggered)", () => {
    const list = deepFreeze([
      anim(1), anim(2, { trigger: "withPrevious" }), anim(3, { shape: 2, trigger: "withPrevious" }),
      anim(4, { startOn: { kind: "click", value: 9 } }), anim(5),
    ]);
    expect(badges(list)).toEqual([
      { shape: 1, click: 1, triggered: false, id: 1 },
      { shape: 2, click: 1, triggered: false, id: 3 },
      { shape: 1, click: 1, triggered: true, id: 4 },
      { shape: 1, click: 2, triggered: false, id: 5 },
    ]);
  });
});

describe("moving animations", () => {
  const t = (id: number, trigger: Animation["trigger"], startOn?: Animation["startOn"]) => anim(id, { trigger, startOn });
  const list = deepFreeze([
    t(1, "onClick"), t(2, "withPrevious"), t(3, "onClick"), t(4, "afterPrevious"), t(9, "onClick", { kind: "click", value: 5 }), t(5, "onClick"),
  ]);
  it.each<[string, number, 1 | -1, number[] | null]>([
    ["a click block moves down past the next block", 1, 1, [3, 4, 1, 2, 9, 5]],
    ["a click block moves up", 3, -1, [3, 4, 1, 2, 9, 5]],
    ["the first cannot move up", 1, -1, null],
    ["the last of its context cannot move down", 5, 1, null],
    ["a with-previous one moves alone", 2, 1, [1, 3, 2, 4, 9, 5]],
    ["a triggered one stays in its context", 9, -1, null],
    ["an unknown id", 77, 1, null],
  ])("%s", (_n, id, step, want) => {
    expect(movedAnimationOrder(list, id, step)).toEqual(want);
  });

  it.each<[number, number, number, number | null]>([[0, 3, 4, 2], [3, 0, 4, 0], [1, 1, 4, null], [1, 2, 4, null], [4, 0, 4, null], [0, 5, 4, null], [-1, 0, 4, null]])(
    "drop %d at %d of %d", (f, to, n, want) => {
      expect(dropIndex(f, to, n)).toBe(want);
    });
});

describe("animation painter and effects star", () => {
  it("copies the non-media animations of the source, retargeting clicks on itself", () => {
    const list = deepFreeze([
      anim(1, { build: { level: 1 }, iterate: { unit: "word", delayPct: 10000 } }),
      anim(2, { startOn: { kind: "click", value: 1 } }),
      anim(3, { startOn: { kind: "click", value: 8 } }),
      anim(4, { kind: "media", effect: "mediaPlay", durationMs: 0 }),
      anim(5, { shape: 2 }),
    ]);
    expect(paintedAnimations(list, 1, 6, false)).toEqual([
      { ...list[0], id: 0, shape: 6, build: undefined, iterate: undefined },
      { ...list[1], id: 0, shape: 6, startOn: { kind: "click", value: 6 } },
      { ...list[2], id: 0, shape: 6 },
    ].map((a) => JSON.parse(JSON.stringify(a))));
    expect(paintedAnimations(list, 1, 6, true)[0].build).toEqual({ level: 1 });
  });

  it.each<[string, object, boolean]>([["nothing", {}, false], ["a transition", { transition: { kind: "fade", durationMs: 1 } }, true], ["an animation", { animations: [anim(1)] }, true]])(
    "a slide with %s", (_n, s, want) => {
      expect(hasEffects(s)).toBe(want);
    });
});

describe("every label has an English text", () => {
  it("for each effect, class, direction, transition, option and group", async () => {
    const english = (await import("../../platform/i18n/dravo.en.json")).default as Record<string, string>;
    const keys: string[] = [];
    for (const cls of ["entrance", "emphasis", "exit", "path", "media"] as const) {
      keys.push(animationClassLabel(cls));
      for (const e of galleryEffects(cls)) {
        keys.push(effectLabel(e, cls), galleryEffectLabel(e, cls));
        for (const d of EFFECTS[e].directions) keys.push(effectDirectionLabel(e, cls, d));
      }
    }
    for (const e of ["box", "diamond", "plus"] as const) keys.push(effectLabel(e, "entrance"));
    for (const k of TRANSITION_ORDER) {
      keys.push(transitionLabel(k));
      for (const d of TRANSITIONS[k].directions) keys.push(transitionDirectionLabel(k, d));
      for (const o of TRANSITIONS[k].options) keys.push(transitionOptionLabel(o));
    }
    for (const g of TRANSITION_GROUPS) keys.push(transitionGroupLabel(g.id));
    for (const t of TRIGGERS) keys.push(triggerLabel(t));
    expect(keys.filter((k) => !Object.hasOwn(english, k))).toEqual([]);
  });
});
