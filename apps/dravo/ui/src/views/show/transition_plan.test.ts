import { describe, expect, it } from "vitest";

import type { Transition } from "../../platform/model/generated";
import { EMPTY_PLAN, transitionPlan } from "./transition_plan";

const tr = (t: Partial<Transition>): Transition => ({ kind: "fade", durationMs: 700, ...t });

describe("transition plans", () => {
  it.each<[string, Transition | null, unknown]>([
    ["no transition", null, EMPTY_PLAN],
    ["zero duration", tr({ kind: "push", durationMs: 0 }), EMPTY_PLAN],
    ["cut", tr({ kind: "cut" }), EMPTY_PLAN],
    ["push left: in from the right, out to the left", tr({ kind: "push", direction: "left" }), {
      incoming: [{ transform: "translate(100%, 0%)" }, { transform: "translate(0%, 0%)" }],
      outgoing: [{ transform: "translate(0%, 0%)" }, { transform: "translate(-100%, 0%)" }], outgoingOnTop: false, durationMs: 700,
    }],
    ["push down", tr({ kind: "push", direction: "down" }), { incoming: [{ transform: "translate(0%, -100%)" }, { transform: "translate(0%, 0%)" }] }],
    ["wipe up", tr({ kind: "wipe", direction: "up" }), { incoming: [{ clipPath: "inset(100% 0 0 0)" }, { clipPath: "inset(0 0 0 0)" }], outgoing: null }],
    ["split horizontalIn closes the old slide", tr({ kind: "split", direction: "horizontalIn" }), {
      incoming: null, outgoing: [{ clipPath: "inset(0 0 0 0)" }, { clipPath: "inset(50% 0 50% 0)" }], outgoingOnTop: true,
    }],
    ["split horizontalOut opens the new one", tr({ kind: "split", direction: "horizontalOut" }), {
      incoming: [{ clipPath: "inset(50% 0 50% 0)" }, { clipPath: "inset(0 0 0 0)" }], outgoing: null, outgoingOnTop: false,
    }],
    ["zoom out", tr({ kind: "zoom", direction: "out" }), { incoming: null, outgoingOnTop: true }],
    ["reveal through black", tr({ kind: "reveal", option: "throughBlack", direction: "right" }), {
      incoming: [{ opacity: 0 }, { opacity: 0, offset: 0.5 }, { opacity: 1 }],
      outgoing: [{ transform: "translate(0%, 0%)", filter: "brightness(1)" }, { transform: "translate(30%, 0%)", filter: "brightness(0)" }],
      stage: { background: "#000" },
    }],
    ["cube left", tr({ kind: "cube", direction: "left" }), {
      incoming: [{ transform: "perspective(1600px) rotateY(-90deg)", transformOrigin: "0% 50%" }, { transform: "perspective(1600px) rotateY(0deg)", transformOrigin: "0% 50%" }],
      outgoing: [{ transform: "perspective(1600px) rotateY(0deg)", transformOrigin: "100% 50%" }, { transform: "perspective(1600px) rotateY(90deg)", transformOrigin: "100% 50%" }],
    }],
    ["box up turns about X the other way", tr({ kind: "box", direction: "up" }), {
      incoming: [{ transform: "perspective(1600px) rotateX(-90deg)", transformOrigin: "50% 0%" }, { transform: "perspective(1600px) rotateX(0deg)", transformOrigin: "50% 0%" }],
    }],
    ["page curl double from the right", tr({ kind: "pageCurl", option: "double", direction: "right" }), {
      outgoing: [{ transformOrigin: "0% 50%" }, { transform: "perspective(1600px) rotateY(120deg)", opacity: 0.2, transformOrigin: "0% 50%" }],
    }],
    ["vortex down turns the other way", tr({ kind: "vortex", direction: "down" }), { outgoing: [{}, { transform: "rotate(-90deg) scale(0.2)", opacity: 0 }] }],
    ["gallery left", tr({ kind: "gallery", direction: "left" }), {
      incoming: [{ transform: "translateX(100%) scale(0.8)" }, { transform: "translateX(50%) scale(0.8)", offset: 0.4 }, { transform: "translateX(0) scale(1)" }],
    }],
  ])("%s", (_n, t, expected) => expect(transitionPlan(t)).toMatchObject(expected as object));

  it("flip hides the back faces on both layers and asks for perspective", () => {
    const p = transitionPlan(tr({ kind: "flip", direction: "left" }));
    expect([...p.incoming!, ...p.outgoing!].every((k) => k.backfaceVisibility === "hidden")).toBe(true);
    expect(p.stage).toEqual({ perspective: "1600px" });
  });

  it("every kind but cut and none moves at least one layer", () => {
    const kinds: Transition["kind"][] = ["fade", "push", "wipe", "cover", "split", "zoom", "vortex", "ripple", "honeycomb", "glitter", "shred", "switch", "flip", "gallery", "cube", "doors", "box", "reveal", "fallOver", "drape", "curtains", "wind", "prestige", "fracture", "crush", "peelOff", "pageCurl", "airplane", "origami", "morph"];
    for (const kind of kinds) {
      const p = transitionPlan(tr({ kind }));
      expect(p.incoming ?? p.outgoing, kind).not.toBeNull();
      for (const k of [...(p.incoming ?? []), ...(p.outgoing ?? [])]) expect(JSON.stringify(k), kind).not.toMatch(/NaN|undefined|-0[^.]/);
    }
  });
});
