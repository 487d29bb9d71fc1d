// The show tools' views: the ink layer over the slide, the show toolbar
// with its pointer options, the see-all grid, the keep questions at the end
// of a show and the rehearsal bar.

import { useEffect, useRef, useState, type ReactNode } from "react";

import { useTranslation } from "../../platform/ui_language/react";
import type { PresentationData, Slide } from "../../platform/model/generated";
import type { ShapePathCache } from "../../render/geometry/shape_path_cache";
import { AnimatedSlide } from "./AnimatedSlide";
import type { ShowTimeline } from "./show_timeline";
import {
  chooseColor, chooseMode, eraseAll, eraseAt, INK_COLOURS, modeKey, seeAllLayout, toggleSeeAll, touchMenuLayout, zoomIn, zoomOut,
  type Stroke, type StrokePoint, type ToolMode, type ToolsState,
} from "./tools";
import { DEFAULT_SLIDE_SIZE, EMU_PER_PX } from "../../render/geometry/units";

const stop = (e: { stopPropagation(): void }) => e.stopPropagation();

const polyline = (pts: readonly StrokePoint[]) => pts.map((p) => `${Math.round(p.x * 10) / 10},${Math.round(p.y * 10) / 10}`).join(" ");

function StrokeLine({ stroke }: { stroke: Stroke }) {
  const hl = stroke.mode === "highlighter";
  const pts = stroke.points.length === 1 ? [stroke.points[0], stroke.points[0]] : stroke.points;
  return (
    <polyline
      data-stroke={stroke.mode} points={polyline(pts)} fill="none" stroke={stroke.color} strokeWidth={hl ? 14 : 3}
      strokeOpacity={hl ? 0.45 : 1} strokeLinecap="round" strokeLinejoin="round"
    />
  );
}

export interface InkLayerProps {
  slideW: number;
  slideH: number;
  /** Window pixels per slide pixel. */
  scale: number;
  slideId: number;
  tools: ToolsState;
  readOnly: boolean;
  onTools?(update: (s: ToolsState) => ToolsState): void;
}

/** The drawing surface exactly over the slide, in slide pixels. */
export function InkLayer(p: InkLayerProps) {
  const svg = useRef<SVGSVGElement>(null);
  const [drawing, setDrawing] = useState<Stroke | null>(null);
  const mode = p.tools.mode;
  const draws = mode === "pen" || mode === "highlighter";
  const takes = !p.readOnly && (draws || mode === "eraser" || mode === "laser");
  const at = (e: React.PointerEvent): StrokePoint => {
    const r = svg.current!.getBoundingClientRect();
    return { x: ((e.clientX - r.left) / (r.width || 1)) * p.slideW, y: ((e.clientY - r.top) / (r.height || 1)) * p.slideH };
  };
  const erase = (pt: StrokePoint) => p.onTools?.((s) => eraseAt(s, p.slideId, pt, 10 / (p.scale || 1)));
  const onDown = (e: React.PointerEvent) => {
    if (!takes || e.button !== 0) return;
    e.stopPropagation();
    if (mode === "laser") return;
    try {
      svg.current?.setPointerCapture(e.pointerId);
    } catch {
      // capture refused: the stroke still follows the moves over the layer
    }
    const pt = at(e);
    if (draws) setDrawing({ mode, color: p.tools.penColor, points: [pt] });
    else erase(pt);
  };
  const onMove = (e: React.PointerEvent) => {
    if (!takes) return;
    const pt = at(e);
    if (mode === "laser") {
      const laser = { x: Math.round(pt.x), y: Math.round(pt.y) };
      p.onTools?.((s) => (s.laser && s.laser.x === laser.x && s.laser.y === laser.y ? s : { ...s, laser }));
      return;
    }
    if ((e.buttons & 1) === 0) return;
    if (draws) setDrawing((d) => (d ? { ...d, points: [...d.points, pt] } : d));
    else if (mode === "eraser") erase(pt);
  };
  const onUp = (e: React.PointerEvent) => {
    if (!takes) return;
    e.stopPropagation();
    const d = drawing;
    setDrawing(null);
    if (d) p.onTools?.((s) => ({ ...s, ink: new Map(s.ink).set(p.slideId, [...(s.ink.get(p.slideId) ?? []), d]) }));
  };
  const onLeave = () => {
    if (mode === "laser") p.onTools?.((s) => (s.laser ? { ...s, laser: null } : s));
  };
  const strokes = p.tools.ink.get(p.slideId) ?? [];
  const laser = mode === "laser" ? p.tools.laser : null;
  return (
    <svg
      ref={svg} data-testid="ink-layer" data-mode={mode} viewBox={`0 0 ${p.slideW} ${p.slideH}`} preserveAspectRatio="none"
      className="absolute inset-0 h-full w-full"
      style={{ pointerEvents: takes ? "auto" : "none", cursor: takes ? (mode === "laser" ? "none" : "crosshair") : undefined, touchAction: "none" }}
      onPointerDown={onDown} onPointerMove={onMove} onPointerUp={onUp} onPointerLeave={onLeave} onClick={takes ? stop : undefined}
    >
      {p.tools.inkVisible && strokes.map((s, i) => <StrokeLine key={i} stroke={s} />)}
      {p.tools.inkVisible && drawing && <StrokeLine stroke={drawing} />}
      {laser && (
        <circle data-testid="laser" cx={laser.x} cy={laser.y} r={7} fill="#ff1a1a" stroke="#ffb3b3" strokeWidth={2} style={{ filter: "drop-shadow(0 0 6px #ff3030)" }} />
      )}
    </svg>
  );
}

const MODES: readonly ToolMode[] = ["laser", "pen", "highlighter", "eraser", "arrow"];

const round = "flex h-8 w-8 items-center justify-center rounded-full bg-black/50 text-white hover:bg-black/80";

export interface ShowToolbarProps {
  tools: ToolsState;
  onTools(update: (s: ToolsState) => ToolsState): void;
  /** Inline in the presenter console: no ◀ ▶ and no fading. */
  inline?: boolean;
  hidden?: boolean;
  onPrev?(): void;
  onNext?(): void;
  extra?: ReactNode;
}

export function ShowToolbar(p: ShowToolbarProps) {
  const { t } = useTranslation();
  const [menu, setMenu] = useState(false);
  const choose = (f: (s: ToolsState) => ToolsState) => {
    p.onTools(f);
    setMenu(false);
  };
  const hidden = !p.inline && p.hidden && !menu;
  return (
    <div
      data-testid="show-toolbar" role="toolbar"
      className={p.inline ? "relative flex items-center gap-2" : "absolute bottom-4 left-4 flex items-center gap-2 transition-opacity"}
      style={{ opacity: hidden ? 0 : 1, zIndex: 6 }}
      onClick={stop} onPointerDown={stop} onPointerUp={stop}
    >
      {!p.inline && <button type="button" className={round} aria-label={t("dravo.reading.previous")} title={t("dravo.reading.previous")} onClick={p.onPrev}>◀</button>}
      {!p.inline && <button type="button" className={round} aria-label={t("dravo.reading.next")} title={t("dravo.reading.next")} onClick={p.onNext}>▶</button>}
      <button type="button" data-testid="pointer-options" className={round} aria-label={t("dravo.tools.pointer")} title={t("dravo.tools.pointer")} aria-expanded={menu} onClick={() => setMenu((m) => !m)}>✎</button>
      <button type="button" data-testid="see-all-button" className={round} aria-label={t("dravo.tools.seeAll")} title={t("dravo.tools.seeAll")} onClick={() => p.onTools(toggleSeeAll)}>▦</button>
      <button type="button" className={round} aria-label={t("dravo.tools.zoomIn")} title={t("dravo.tools.zoomIn")} onClick={() => p.onTools((s) => zoomIn(s))}>+</button>
      {p.tools.zoom !== 1 && <button type="button" className={round} aria-label={t("dravo.tools.zoomOut")} title={t("dravo.tools.zoomOut")} onClick={() => p.onTools(zoomOut)}>−</button>}
      {p.extra}
      {menu && (
        <div role="menu" data-testid="pointer-menu" className="absolute bottom-10 left-0 rounded bg-neutral-900 p-1 text-sm text-white shadow-lg" style={{ width: 224 }}>
          {MODES.map((m) => (
            <button key={m} type="button" role="menuitemradio" aria-checked={p.tools.mode === m} className="flex w-full items-center gap-2 rounded px-2 py-1 text-left hover:bg-white/10" onClick={() => choose((s) => chooseMode(s, m))}>
              <span className="w-3">{p.tools.mode === m ? "•" : ""}</span>
              {t(`dravo.tools.${m}`)}
            </button>
          ))}
          <div className="px-2 pt-2 text-xs text-white/60">{t("dravo.tools.inkColor")}</div>
          <div className="flex gap-1 px-2 py-1">
            {INK_COLOURS.map((c) => (
              <button
                key={c} type="button" role="menuitem" aria-label={c} className="h-8 w-8 rounded-full"
                style={{ background: c, border: p.tools.penColor.toLowerCase() === c ? "2px solid #ffffff" : "2px solid transparent" }}
                onClick={() => choose((s) => chooseColor(s, c))}
              />
            ))}
          </div>
          <button type="button" role="menuitem" className="block w-full rounded px-2 py-1 text-left hover:bg-white/10" onClick={() => choose(eraseAll)}>{t("dravo.tools.eraseAll")}</button>
          <button type="button" role="menuitem" className="block w-full rounded px-2 py-1 text-left hover:bg-white/10" onClick={() => choose((s) => ({ ...s, inkVisible: !s.inkVisible }))}>
            {t(p.tools.inkVisible ? "dravo.tools.hideInk" : "dravo.tools.showInk")}
          </button>
        </div>
      )}
    </div>
  );
}

export interface ThumbProps {
  pres: PresentationData;
  slide: Slide;
  width: number;
  media: { get(id: number): string | undefined };
  mediaVersion: number;
  paths?: ShapePathCache;
  timelineOf(slide: Slide): ShowTimeline;
}

/** A slide at step 0 as a small still view. */
export function ShowThumb(p: ThumbProps) {
  const w = (p.pres.slideSize?.width ?? DEFAULT_SLIDE_SIZE.width) / EMU_PER_PX;
  const scale = p.width / w;
  return (
    <div className="pointer-events-none overflow-hidden" style={{ width: p.width, height: ((p.pres.slideSize?.height ?? DEFAULT_SLIDE_SIZE.height) / EMU_PER_PX) * scale }}>
      <AnimatedSlide
        pres={p.pres} slide={p.slide} media={p.media} mediaVersion={p.mediaVersion} {...(p.paths ? { paths: p.paths } : {})}
        scale={scale} step={0} timeline={p.timelineOf(p.slide)} still
      />
    </div>
  );
}

export interface SeeAllProps extends Omit<ThumbProps, "slide" | "width"> {
  slides: readonly Slide[];
  current: number;
  width: number;
  onPick(index: number): void;
}

export function SeeAllGrid(p: SeeAllProps) {
  const { t } = useTranslation();
  const { columns, cell } = seeAllLayout(p.slides.length, p.width);
  return (
    <div
      data-testid="see-all" role="dialog" aria-label={t("dravo.tools.seeAll")} data-columns={columns}
      className="absolute inset-0 overflow-auto" style={{ background: "rgba(0,0,0,0.95)", padding: 32, zIndex: 7 }}
      onClick={stop} onPointerDown={stop} onPointerUp={stop}
    >
      <div style={{ display: "grid", gridTemplateColumns: `repeat(${columns}, ${cell}px)`, gap: 16 }}>
        {p.slides.map((s, i) => (
          <button
            key={`${s.id}-${i}`} type="button" aria-label={t("dravo.slideN", { n: i + 1 })} className="flex flex-col items-center gap-1 text-xs text-white/80"
            style={{ outline: i === p.current ? "3px solid #f97316" : "none" }} onClick={() => p.onPick(i)}
          >
            <ShowThumb {...p} slide={s} width={Math.max(1, cell - 8)} />
            <span>{i + 1}</span>
          </button>
        ))}
      </div>
    </div>
  );
}

export interface KeepQuestionProps {
  testId: string;
  title: string;
  text: string;
  yes: string;
  no: string;
  onYes(): void;
  onNo(): void;
}

/** A modal question on black at the end of a show. */
export function KeepQuestion(p: KeepQuestionProps) {
  const yes = useRef<HTMLButtonElement>(null);
  useEffect(() => yes.current?.focus(), []);
  return (
    <div
      data-testid={p.testId} role="alertdialog" aria-modal="true" aria-label={p.title}
      className="absolute inset-0 flex items-center justify-center bg-black" style={{ zIndex: 9 }}
      onClick={stop} onPointerDown={stop} onPointerUp={stop}
    >
      <div className="max-w-md rounded-lg bg-neutral-800 p-6 text-white shadow-xl">
        <h2 className="mb-2 text-lg font-semibold">{p.title}</h2>
        <p className="mb-4 text-sm">{p.text}</p>
        <div className="flex justify-end gap-2">
          <button ref={yes} type="button" className="rounded bg-orange-700 px-4 py-1" onClick={p.onYes}>{p.yes}</button>
          <button type="button" className="rounded bg-neutral-600 px-4 py-1" onClick={p.onNo}>{p.no}</button>
        </div>
      </div>
    </div>
  );
}

export interface RehearseBarProps {
  slideMs: number;
  totalMs: number;
  paused: boolean;
  format(ms: number): string;
  onNext(): void;
  onPause(): void;
  onRepeat(): void;
}

export function RehearseBar(p: RehearseBarProps) {
  const { t } = useTranslation();
  return (
    <div data-testid="rehearse-bar" role="toolbar" aria-label={t("dravo.rehearse.recording")} className="flex items-center gap-2 rounded-full bg-black/60 px-3 py-1 text-sm text-white">
      <span>{t("dravo.rehearse.recording")}</span>
      <button type="button" className={round} aria-label={t("dravo.reading.next")} title={t("dravo.reading.next")} onClick={p.onNext}>▶</button>
      <button type="button" className={round} aria-label={t("dravo.rehearse.pause")} title={t("dravo.rehearse.pause")} aria-pressed={p.paused} onClick={p.onPause}>❚❚</button>
      <span data-testid="rehearse-slide-time" className="tabular-nums">{p.format(p.slideMs)}</span>
      <button type="button" className={round} aria-label={t("dravo.rehearse.repeat")} title={t("dravo.rehearse.repeat")} onClick={p.onRepeat}>↺</button>
      <span data-testid="rehearse-total" className="tabular-nums text-white/50">{p.format(p.totalMs)}</span>
    </div>
  );
}

export interface TouchMenuProps extends Omit<ThumbProps, "slide" | "width"> {
  slides: readonly Slide[];
  current: number;
  width: number;
  /** The pen and laser toggles (where tools are enabled). */
  tools: ToolsState | null;
  onTools(update: (s: ToolsState) => ToolsState): void;
  onPick(index: number): void;
  onEnd(): void;
  onClose(): void;
}

/** The show menu a long press opens: counter, tools, back, end and a grid of slides. */
export function TouchMenu(p: TouchMenuProps) {
  const { t } = useTranslation();
  const { columns, cell } = touchMenuLayout(p.width);
  const big = "min-h-[44px] min-w-[44px] rounded bg-white/10 px-3 text-white";
  return (
    <div
      data-testid="touch-overlay" role="dialog" aria-label={t("dravo.touch.showMenu")} className="absolute inset-0 overflow-auto bg-black/80 p-4"
      style={{ zIndex: 8 }} onClick={(e) => {
        e.stopPropagation();
        if (e.target === e.currentTarget) p.onClose();
      }}
      onPointerDown={stop} onPointerUp={stop}
    >
      <div className="mb-3 flex flex-wrap items-center gap-2 text-white">
        <span data-testid="touch-overlay-counter">{t("dravo.slideOf", { n: p.current + 1, count: p.slides.length })}</span>
        {p.tools && (["pen", "laser"] as const).map((m) => (
          <button key={m} type="button" className={big} aria-pressed={p.tools?.mode === m} onClick={() => p.onTools((s) => modeKey(s, m))}>{t(`dravo.tools.${m}`)}</button>
        ))}
        <button type="button" className={big} onClick={p.onClose}>{t("dravo.touch.backToShow")}</button>
        <button type="button" className={big} onClick={p.onEnd}>{t("dravo.endShow")}</button>
      </div>
      <div className="mb-2 text-sm text-white/70">{t("dravo.touch.goToSlide")}</div>
      <div style={{ display: "grid", gridTemplateColumns: `repeat(${columns}, ${cell}px)`, gap: 12 }}>
        {p.slides.map((s, i) => (
          <button key={`${s.id}-${i}`} type="button" aria-label={t("dravo.slideN", { n: i + 1 })} className="min-h-[44px] text-xs text-white/80" onClick={() => p.onPick(i)}>
            <ShowThumb {...p} slide={s} width={Math.max(1, cell)} />
            <span>{i + 1}</span>
          </button>
        ))}
      </div>
    </div>
  );
}
