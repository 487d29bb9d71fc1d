// The pictures of the timing tabs: an effect's icon (a star in its class's
// colour with the effect's mark, a path's dashed line, a play triangle), a
// transition kind's preview figure over a slide outline, and the few glyphs
// the two tabs' buttons carry. All hidden from assistive reading.

import { useId, type ReactNode } from "react";

import type { AnimationClass, AnimationEffect, TransitionKind } from "../../platform/model/generated";
import { effectClass } from "../../render/effects/catalogue";

export const CLASS_COLORS: Readonly<Record<AnimationClass, string>> = {
  entrance: "#2f9e44",
  emphasis: "#d4a017",
  exit: "#e03131",
  path: "#4c6ef5",
  media: "#868e96",
};

/** A five-pointed star centred in the 20 × 20 box. */
const STAR = (() => {
  const pts: string[] = [];
  for (let i = 0; i < 10; i++) {
    const r = i % 2 === 0 ? 8 : 3.4;
    const a = -Math.PI / 2 + (i * Math.PI) / 5;
    pts.push(`${(10 + r * Math.cos(a)).toFixed(2)} ${(10.5 + r * Math.sin(a)).toFixed(2)}`);
  }
  return `M${pts.join("L")}Z`;
})();

const PATHS: Partial<Record<AnimationEffect, string>> = {
  pathLines: "M4 4L15 15",
  pathArcs: "M3 14C3 5 16 5 16 14",
  pathTurns: "M3 4H11C14 4 15 6 15 9V15",
  pathShapes: "M10 3A6.5 6.5 0 1 1 9.9 3",
  pathLoops: "M3 13C6 4 12 4 10 10C8 16 14 15 16 9",
  pathCustom: "M3 12C5 6 7 16 10 10S14 5 16 11",
};
const PATH_ENDS: Partial<Record<AnimationEffect, [number, number]>> = {
  pathLines: [15, 15], pathArcs: [16, 14], pathTurns: [15, 15], pathShapes: [10, 3], pathLoops: [16, 9], pathCustom: [16, 11],
};

/** The white or coloured mark an effect draws over its star. */
function effectMark(effect: AnimationEffect, color: string): ReactNode {
  const white = { stroke: "#fff", strokeWidth: 1.4, fill: "none", strokeLinecap: "round" as const };
  switch (effect) {
    case "flyIn":
      return <path d="M1 8h3M1 12h3" stroke={color} strokeWidth={1.3} strokeLinecap="round" />;
    case "float":
      return <path d="M2 14V9M18 14V9" stroke={color} strokeWidth={1.3} strokeLinecap="round" />;
    case "wipe":
    case "underline":
      return <path d="M3 19h14" stroke={color} strokeWidth={1.4} strokeLinecap="round" />;
    case "split":
      return <path d="M10 5v11" {...white} />;
    case "zoom":
      return <circle cx={10} cy={11} r={1.6} fill="#fff" />;
    case "circle":
    case "box":
    case "diamond":
    case "plus":
      return <circle cx={10} cy={11} r={2.4} {...white} />;
    case "wheel":
      return <path d="M10 11L7 7M10 11l3.5 2.5" {...white} />;
    case "spin":
      return <path d="M15 3.5a8 8 0 0 1 3 6" stroke={color} strokeWidth={1.3} fill="none" strokeLinecap="round" />;
    case "growShrink":
      return <path d="M14 3h4v4M18 3l-3 3" stroke={color} strokeWidth={1.3} fill="none" strokeLinecap="round" />;
    case "pulse":
      return <circle cx={10} cy={10.5} r={9.3} stroke={color} strokeWidth={0.8} fill="none" />;
    case "teeter":
      return <path d="M3 16l14-4" {...white} />;
    case "fillColor":
      return <rect x={12} y={12} width={6} height={6} fill="#1c7ed6" />;
    case "fontColor":
      return <text x={13} y={19} fontSize={8} fontWeight={700} fill="#1c7ed6">A</text>;
    default:
      return null;
  }
}

/** An effect's icon for a class (the class of the effect itself when none is given). */
export function EffectIcon({ effect, cls, size = 22 }: { readonly effect: AnimationEffect; readonly cls?: AnimationClass; readonly size?: number }) {
  const family = effectClass(effect);
  const klass: AnimationClass = cls ?? family;
  const color = CLASS_COLORS[klass];
  let body: ReactNode;
  if (family === "media") {
    body = <path d="M6 4l10 6-10 6z" fill={CLASS_COLORS.media} />;
  } else if (family === "path") {
    const end = PATH_ENDS[effect] ?? [16, 11];
    body = (
      <>
        <path d={PATHS[effect] ?? PATHS.pathCustom} stroke={CLASS_COLORS.path} strokeWidth={1.4} strokeDasharray="2 1.6" fill="none" strokeLinecap="round" />
        <circle cx={end[0]} cy={end[1]} r={1.8} fill="#e03131" />
      </>
    );
  } else if (effect === "fade") {
    body = (
      <>
        <path d={STAR} fill={color} fillOpacity={0.3} />
        <path d={STAR} stroke={color} strokeWidth={1.2} fill="none" strokeLinejoin="round" />
      </>
    );
  } else {
    body = (
      <>
        <path d={STAR} fill={color} />
        {effectMark(effect, color)}
      </>
    );
  }
  return (
    <svg viewBox="0 0 20 20" width={size} height={size} aria-hidden="true" focusable="false" data-effect-icon={effect} data-effect-class={klass}>
      {body}
    </svg>
  );
}

const ORANGE = "#c2410c";

/** The outline figures of the kinds that move: a few strokes each. */
const MOTION: Partial<Record<TransitionKind, string>> = {
  cube: "M9 6h9v10H9zM18 6l5-2v10l-5 2M9 6l5-2h9",
  box: "M8 5h16v12H8zM8 5l4 3h8l4-3M8 17l4-3h8l4 3",
  doors: "M5 4h11v14H5zM16 4h11v14H16zM14 11h1M17 11h1",
  flip: "M16 3v16M8 6l8-3v16l-8-3zM24 6l-8-3",
  vortex: "M16 11m-2 0a2 2 0 1 0 4 0a4 4 0 1 0-8 0a6 6 0 1 0 12 0",
  ripple: "M16 11m-2 0a2 2 0 1 0 4 0a2 2 0 1 0-4 0M11 11a5 5 0 0 1 10 0a5 5 0 0 1-10 0M7 11a9 7 0 0 1 18 0",
  honeycomb: "M9 7l3-2 3 2v4l-3 2-3-2zM15 11l3-2 3 2v4l-3 2-3-2zM15 7l3-2 3 2",
  curtains: "M4 3c3 4 3 10 0 16M28 3c-3 4-3 10 0 16M4 3h24",
  pageCurl: "M5 4h16l6 6v8H5zM21 4v6h6",
  peelOff: "M5 4h22v14H13zM13 18l-2-8 16-6",
  airplane: "M6 14l20-8-8 12-3-4zM15 14l11-8",
  origami: "M5 4h22v14H5zM5 4l11 7 11-7",
  fallOver: "M6 18h20M10 18L8 5h12l-2 13",
};

/** A transition kind's preview: its figure over a slide outline, 32 × 22. */
export function TransitionIcon({ kind }: { readonly kind: TransitionKind }) {
  const gradient = useId();
  let figure: ReactNode;
  switch (kind) {
    case "none":
      figure = <path d="M11 6l10 10M21 6L11 16" stroke={ORANGE} strokeWidth={1.5} strokeLinecap="round" />;
      break;
    case "fade":
    case "morph":
      figure = (
        <>
          <defs>
            <linearGradient id={gradient} x1="0" x2="1" y1="0" y2="0">
              <stop offset="0" stopColor={ORANGE} stopOpacity={0} />
              <stop offset="1" stopColor={ORANGE} stopOpacity={0.8} />
            </linearGradient>
          </defs>
          <rect x={2} y={2} width={28} height={18} fill={`url(#${gradient})`} />
        </>
      );
      break;
    case "push":
      figure = (
        <>
          <rect x={2} y={2} width={13} height={18} fill={ORANGE} fillOpacity={0.45} />
          <rect x={16} y={2} width={14} height={18} fill={ORANGE} />
          <path d="M19 11h7M23 8l3 3-3 3" stroke="#fff" strokeWidth={1.4} fill="none" strokeLinecap="round" />
        </>
      );
      break;
    case "wipe":
      figure = (
        <>
          <rect x={2} y={2} width={16} height={18} fill={ORANGE} />
          <path d="M18 2v18" stroke="#fff" strokeWidth={2} />
        </>
      );
      break;
    case "cover":
      figure = (
        <>
          <rect x={10} y={2} width={20} height={18} fill={ORANGE} />
          <path d="M10 2v18" stroke={ORANGE} strokeWidth={1.5} strokeOpacity={0.6} transform="translate(-2 0)" />
        </>
      );
      break;
    case "split":
      figure = <rect x={2} y={8} width={28} height={6} fill={ORANGE} />;
      break;
    case "cut":
      figure = <path d="M16 2v18" stroke={ORANGE} strokeWidth={1.5} strokeDasharray="2 2" />;
      break;
    case "zoom":
      figure = <rect x={10} y={7} width={12} height={8} fill={ORANGE} />;
      break;
    default: {
      const motion = MOTION[kind];
      figure = motion
        ? <path d={motion} stroke={ORANGE} strokeWidth={1.2} fill="none" strokeLinejoin="round" strokeLinecap="round" />
        : <path d="M3 18l8-9 5 5 4-4 9 8" stroke={ORANGE} strokeWidth={1.4} fill="none" strokeLinejoin="round" strokeLinecap="round" />;
    }
  }
  return (
    <svg viewBox="0 0 32 22" width={32} height={22} aria-hidden="true" focusable="false" data-transition-icon={kind}>
      {figure}
      <rect x={1} y={1} width={30} height={20} fill="none" stroke="currentColor" strokeOpacity={0.5} />
    </svg>
  );
}

function Glyph({ d, size = 22 }: { readonly d: string; readonly size?: number }) {
  return (
    <svg viewBox="0 0 20 20" width={size} height={size} fill="none" stroke="currentColor" strokeWidth={1.3} strokeLinecap="round"
      strokeLinejoin="round" aria-hidden="true" focusable="false">
      <path d={d} />
    </svg>
  );
}

/** A slide with a play triangle: the preview button. */
export const PlayInSlideGlyph = () => <Glyph d="M2 3h16v12H2zM8 6.5v5l4.5-2.5z" />;
export const BrushGlyph = ({ size = 22 }: { readonly size?: number }) => <Glyph size={size} d="M12 3l5 5-6 6-5-5zM6 9l-3 3c-1 1-1 3 0 4s3 1 4 0l3-3" />;
export const LightningGlyph = ({ size = 16 }: { readonly size?: number }) => <Glyph size={size} d="M11 2L4 11h5l-1 7 7-9h-5z" />;
