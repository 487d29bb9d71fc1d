// The keyframes that move the outgoing and the incoming slide of a
// transition against each other, by the transition's kind, direction and
// option. Both layers are page elements; percentages are of a layer's size.

import type { EffectDirection, EffectOption, Transition } from "../../platform/model/generated";
import { effectiveTransitionDirection, effectiveTransitionOption } from "../../render/effects/catalogue";

export interface Keyframe {
  offset?: number;
  transform?: string;
  opacity?: number;
  clipPath?: string;
  filter?: string;
  transformOrigin?: string;
  backfaceVisibility?: string;
}

export interface TransitionPlan {
  incoming: Keyframe[] | null;
  outgoing: Keyframe[] | null;
  outgoingOnTop: boolean;
  durationMs: number;
  stage?: { perspective?: string; background?: string };
}

export const EMPTY_PLAN: TransitionPlan = Object.freeze({ incoming: null, outgoing: null, outgoingOnTop: false, durationMs: 0 });

/** The unit vector of a direction; (0, 0) for those without one. */
export function directionVector(d: EffectDirection | null | undefined): [number, number] {
  switch (d) {
    case "left": return [-1, 0];
    case "right": return [1, 0];
    case "up": return [0, -1];
    case "down": return [0, 1];
    case "leftUp": return [-1, -1];
    case "rightUp": return [1, -1];
    case "leftDown": return [-1, 1];
    case "rightDown": return [1, 1];
    default: return [0, 0];
  }
}

/** A number as CSS writes it: no negative zero, no float noise. */
function n(v: number): string {
  const r = Math.round(v * 1e6) / 1e6;
  return String(r === 0 ? 0 : r);
}
const T = (a: number, b: number) => `translate(${n(a * 100)}%, ${n(b * 100)}%)`;
const P = "perspective(1600px)";
const FADE_IN: Keyframe[] = [{ opacity: 0 }, { opacity: 1 }];
const FADE_OUT: Keyframe[] = [{ opacity: 1 }, { opacity: 0 }];
const FULL = "inset(0 0 0 0)";

interface Shape {
  incoming?: Keyframe[];
  outgoing?: Keyframe[];
  top?: boolean;
  stage?: TransitionPlan["stage"];
}

function keyframesOf(kind: Transition["kind"], dir: EffectDirection | null, option: EffectOption | null): Shape | null {
  const [dx, dy] = directionVector(dir);
  const g = dir === "right" ? -1 : 1;
  switch (kind) {
    case "fade":
    case "morph":
      return { incoming: FADE_IN };
    case "push":
      return { incoming: [{ transform: T(-dx, -dy) }, { transform: T(0, 0) }], outgoing: [{ transform: T(0, 0) }, { transform: T(dx, dy) }] };
    case "cover":
      return { incoming: [{ transform: T(-dx, -dy) }, { transform: T(0, 0) }] };
    case "wipe": {
      const from = dx < 0 ? "inset(0 0 0 100%)" : dx > 0 ? "inset(0 100% 0 0)" : dy < 0 ? "inset(100% 0 0 0)" : "inset(0 0 100% 0)";
      return { incoming: [{ clipPath: from }, { clipPath: FULL }] };
    }
    case "split": {
      const horizontal = dir === "horizontalIn" || dir === "horizontalOut";
      const band = horizontal ? "inset(50% 0 50% 0)" : "inset(0 50% 0 50%)";
      if (dir === "horizontalIn" || dir === "verticalIn") return { outgoing: [{ clipPath: FULL }, { clipPath: band }], top: true };
      return { incoming: [{ clipPath: band }, { clipPath: FULL }] };
    }
    case "zoom":
      if (dir === "out") return { outgoing: [{ transform: "scale(1)", opacity: 1 }, { transform: "scale(0.3)", opacity: 0 }], top: true };
      return { incoming: [{ transform: "scale(0.3)", opacity: 0 }, { transform: "scale(1)", opacity: 1 }] };
    case "reveal":
      if (option === "throughBlack") {
        return {
          incoming: [{ opacity: 0 }, { opacity: 0, offset: 0.5 }, { opacity: 1 }],
          outgoing: [{ transform: T(0, 0), filter: "brightness(1)" }, { transform: T(-0.3 * g, 0), filter: "brightness(0)" }],
          top: true, stage: { background: "#000" },
        };
      }
      return { incoming: FADE_IN, outgoing: [{ transform: T(0, 0), opacity: 1 }, { transform: T(-0.3 * g, 0), opacity: 0 }], top: true };
    case "shred": {
      const inward = dir === "in";
      const incoming = inward
        ? [{ opacity: 0, clipPath: FULL }, { opacity: 1, clipPath: FULL }]
        : [{ clipPath: "circle(0% at 50% 50%)", opacity: 1 }, { clipPath: "circle(75% at 50% 50%)", opacity: 1 }];
      const blur = option === "particles" ? "blur(6px) contrast(3)" : "blur(2px)";
      return { incoming, outgoing: [{ filter: "blur(0px)", opacity: 1 }, { filter: blur, opacity: 0, transform: "scaleY(0.6)" }], top: inward };
    }
    case "fallOver": {
      const origin = g > 0 ? "0% 100%" : "100% 100%";
      return {
        outgoing: [{ transform: `${P} rotateX(0deg)`, transformOrigin: origin }, { transform: `${P} rotateX(-90deg) rotateZ(${n(8 * g)}deg)`, opacity: 0.6, transformOrigin: origin }],
        top: true,
      };
    }
    case "drape":
      return {
        outgoing: [{ clipPath: FULL, transform: "skewY(0deg)" }, { clipPath: g > 0 ? "inset(0 0 0 100%)" : "inset(0 100% 0 0)", transform: `skewY(${n(6 * g)}deg)` }],
        top: true,
      };
    case "curtains":
      return {
        outgoing: [
          { clipPath: "polygon(0 0, 50% 0, 50% 100%, 0 100%, 0 0, 100% 0, 100% 100%, 50% 100%, 50% 0)" },
          { clipPath: "polygon(0 0, 0 0, 0 100%, 0 100%, 0 0, 100% 0, 100% 100%, 100% 100%, 100% 0)" },
        ],
        top: true,
      };
    case "wind":
      return {
        incoming: [{ transform: T(0.1 * g, 0), opacity: 0 }, { transform: T(0, 0), opacity: 1 }],
        outgoing: [{ transform: "translate(0, 0) skewX(0deg)", opacity: 1 }, { transform: `translate(${n(-60 * g)}%, -10%) skewX(${n(20 * g)}deg)`, opacity: 0 }],
        top: true,
      };
    case "prestige":
      return {
        incoming: [{ transform: `${P} rotateX(20deg) scale(0.8)`, opacity: 0 }, { transform: `${P} rotateX(0deg) scale(1)`, opacity: 1 }],
        outgoing: [{ transform: `${P} rotateX(0deg)`, opacity: 1 }, { transform: `${P} rotateX(-60deg) translateY(30%)`, opacity: 0 }],
        top: true,
      };
    case "fracture":
      return {
        incoming: FADE_IN,
        outgoing: [
          { clipPath: "polygon(0 0, 100% 0, 100% 100%, 0 100%)", filter: "contrast(1)" },
          { clipPath: "polygon(20% 30%, 60% 10%, 80% 70%, 30% 90%)", filter: "contrast(1.6)", opacity: 0, transform: "scale(1.2)" },
        ],
        top: true,
      };
    case "crush":
      return {
        incoming: FADE_IN,
        outgoing: [{ transform: "scale(1)", filter: "contrast(1)" }, { transform: "scale(0.05) rotate(25deg)", filter: "contrast(2)", opacity: 0 }],
        top: true,
      };
    case "peelOff": {
      const origin = `${g > 0 ? "100%" : "0%"} 0%`;
      return {
        outgoing: [{ transform: `${P} rotateY(0deg) translateX(0)`, transformOrigin: origin }, { transform: `${P} rotateY(${n(-100 * g)}deg) translateX(${n(-20 * g)}%)`, opacity: 0, transformOrigin: origin }],
        top: true,
      };
    }
    case "pageCurl": {
      const origin = `${g > 0 ? "100%" : "0%"} ${option === "double" ? "50%" : "100%"}`;
      return {
        outgoing: [{ transform: `${P} rotateY(0deg)`, transformOrigin: origin }, { transform: `${P} rotateY(${n(-120 * g)}deg)`, opacity: 0.2, transformOrigin: origin }],
        top: true,
      };
    }
    case "airplane":
      return {
        incoming: FADE_IN,
        outgoing: [{ transform: "translate(0,0) rotate(0deg) scale(1)" }, { transform: `translate(${n(-120 * g)}%, -80%) rotate(${n(-25 * g)}deg) scale(0.2)`, opacity: 0 }],
        top: true,
      };
    case "origami":
      return {
        incoming: FADE_IN,
        outgoing: [{ transform: `${P} rotateY(0deg) scale(1)` }, { transform: `${P} rotateY(${n(90 * g)}deg) scale(0.3)`, opacity: 0 }],
        top: true,
      };
    case "honeycomb":
      return {
        incoming: [
          { clipPath: "polygon(50% 50%, 50% 50%, 50% 50%, 50% 50%, 50% 50%, 50% 50%)" },
          { clipPath: "polygon(25% -50%, 75% -50%, 150% 50%, 75% 150%, 25% 150%, -50% 50%)" },
        ],
        outgoing: [{ transform: "scale(1)" }, { transform: "scale(1.1)", opacity: 0.4 }],
      };
    case "glitter":
      return {
        incoming: [
          { opacity: 0, filter: option === "hexagons" ? "saturate(0) contrast(4)" : "contrast(4)", transform: T(-0.05 * dx, -0.05 * dy) },
          { opacity: 1, filter: "none", transform: T(0, 0) },
        ],
        outgoing: FADE_OUT,
      };
    case "vortex": {
      const k = dx < 0 || dy < 0 ? 1 : -1;
      return {
        incoming: [{ opacity: 0, transform: "rotate(-30deg) scale(1.6)", filter: "blur(8px)" }, { opacity: 1, transform: "rotate(0) scale(1)", filter: "blur(0)" }],
        outgoing: [{ transform: "rotate(0) scale(1)", opacity: 1 }, { transform: `rotate(${n(90 * k)}deg) scale(0.2)`, opacity: 0 }],
        top: true,
      };
    }
    case "ripple":
      return { incoming: [{ clipPath: "circle(0% at 50% 50%)", filter: "blur(4px)" }, { clipPath: "circle(75% at 50% 50%)", filter: "blur(0)" }] };
    case "switch":
      return {
        incoming: [{ transform: `${P} translateX(${n(30 * g)}%) rotateY(${n(-50 * g)}deg)`, opacity: 0.4 }, { transform: `${P} translateX(0) rotateY(0)`, opacity: 1 }],
        outgoing: [{ transform: `${P} translateX(0) rotateY(0)` }, { transform: `${P} translateX(${n(-30 * g)}%) rotateY(${n(50 * g)}deg)`, opacity: 0.4 }],
        stage: { perspective: "1600px" },
      };
    case "flip":
      return {
        incoming: [{ transform: `${P} rotateY(${n(-180 * g)}deg)`, backfaceVisibility: "hidden" }, { transform: `${P} rotateY(0deg)`, backfaceVisibility: "hidden" }],
        outgoing: [{ transform: `${P} rotateY(0deg)`, backfaceVisibility: "hidden" }, { transform: `${P} rotateY(${n(180 * g)}deg)`, backfaceVisibility: "hidden" }],
        top: true, stage: { perspective: "1600px" },
      };
    case "gallery":
      return {
        incoming: [
          { transform: `translateX(${n(100 * g)}%) scale(0.8)` },
          { transform: `translateX(${n(50 * g)}%) scale(0.8)`, offset: 0.4 },
          { transform: "translateX(0) scale(1)" },
        ],
        outgoing: [
          { transform: "translateX(0) scale(1)" },
          { transform: `translateX(${n(-50 * g)}%) scale(0.8)`, offset: 0.6 },
          { transform: `translateX(${n(-100 * g)}%) scale(0.8)` },
        ],
        stage: { background: "#000" },
      };
    case "cube":
    case "box": {
      const axis = dy !== 0 ? "X" : "Y";
      const q = (dy !== 0 ? -dy : dx) * (kind === "box" ? -1 : 1);
      const origin = (v: number) => (axis === "Y" ? `${v > 0 ? "0%" : "100%"} 50%` : `50% ${v > 0 ? "0%" : "100%"}`);
      const rot = (deg: number) => `${P} rotate${axis}(${n(deg)}deg)`;
      return {
        incoming: [{ transform: rot(90 * q), transformOrigin: origin(-q) }, { transform: rot(0), transformOrigin: origin(-q) }],
        outgoing: [{ transform: rot(0), transformOrigin: origin(q) }, { transform: rot(-90 * q), transformOrigin: origin(q) }],
        top: true, stage: { background: "#000" },
      };
    }
    case "doors": {
      const horizontal = dir === "horizontal";
      return {
        incoming: [{ transform: "scale(0.8)", opacity: 0 }, { transform: "scale(1)", opacity: 1 }],
        outgoing: horizontal
          ? [{ clipPath: FULL, transform: `${P} rotateY(0)` }, { clipPath: "inset(50% 0 50% 0)", transform: `${P} rotateX(80deg)` }]
          : [{ clipPath: FULL, transform: `${P} rotateY(0)` }, { clipPath: "inset(0 50% 0 50%)", transform: `${P} rotateY(80deg)` }],
        top: true, stage: { background: "#000" },
      };
    }
    default:
      return null;
  }
}

/**
 * The plan of a transition, by its effective direction and option (the
 * catalogue's defaults where it names none). No transition, or a duration
 * of 0 or less, gives the empty plan.
 */
export function transitionPlan(t: Transition | null | undefined): TransitionPlan {
  if (!t || !(t.durationMs > 0)) return EMPTY_PLAN;
  const s = keyframesOf(t.kind, effectiveTransitionDirection(t), effectiveTransitionOption(t));
  // Cut and none change the slide at once: nothing to wait for.
  if (!s) return EMPTY_PLAN;
  const plan: TransitionPlan = { incoming: s.incoming ?? null, outgoing: s.outgoing ?? null, outgoingOnTop: !!s.top, durationMs: t.durationMs };
  if (s.stage) plan.stage = s.stage;
  return plan;
}
