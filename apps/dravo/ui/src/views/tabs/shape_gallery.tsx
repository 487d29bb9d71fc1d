// The shape gallery: a shape choice's 18-pixel icon, the shape library of
// categories (after the recent shapes), the quick shapes, and the menus
// that insert, arm or change a shape with it.

import { focusRegion } from "../window/regions";
import { memo, useRef, type ReactNode } from "react";

import { Gallery, GalleryGrid } from "../controls/Controls";
import type { PathQuery } from "../../platform/model/generated";
import { svgPathData } from "../../render/geometry/drawing";
import { shapeGalleryGroups, toolInsertKind, toolLabelKey } from "../../render/geometry/insertion";
import type { ShapePathAnswer } from "../../render/geometry/shape_path";
import { useTranslation } from "../../platform/ui_language/react";
import type { EditorStore } from "../../document/store/editor_store";
import type { ShapePathCache } from "../../render/geometry/shape_path_cache";
import { changeShape, insertChoice, setDrawMode } from "../../document/store/ops/drawing";
import { Icon } from "../controls/icons";
import { useSubscribed } from "../../platform/subscription/use_subscribed";
import { EMU_PER_PX } from "../../render/geometry/units";

/** The Home tab's quick shapes, in order. */
export const QUICK_SHAPES: readonly string[] = ["textBox", "line", "lineArrow", "rect", "roundRect", "ellipse", "triangle", "rightArrow", "star5", "wedgeRectCallout"];

export const isShapeChoice = (id: string): boolean => toolInsertKind(id) !== null;

/** The side of a preset icon's outline query: 18 pixels in EMU. */
export const ICON_SIDE_EMU = 18 * EMU_PER_PX;

export function iconQuery(preset: string): PathQuery {
  return { kind: { kind: "preset", value: preset }, w: ICON_SIDE_EMU, h: ICON_SIDE_EMU } as PathQuery;
}

// Fixed drawings of the connectors and freehand modes on an 18-unit grid.
const HEAD_END = "M11 2h5v5";
const HEAD_START = "M7 16H2v-5";
const LINE_DRAWINGS: Readonly<Record<string, string>> = {
  line: "M2 16L16 2",
  lineArrow: `M2 16L16 2${HEAD_END}`,
  lineDoubleArrow: `M2 16L16 2${HEAD_END}${HEAD_START}`,
  elbow: "M2 4h7v10h7",
  elbowArrow: "M2 4h7v10h7M13 11l3 3-3 3",
  curved: "M2 16C2 6 16 12 16 2",
  curvedArrow: "M2 16C2 6 16 12 16 2M13 4.5L16 2l2 3",
  freeform: "M2 14L5 4l4 6 3-7 4 11z",
  scribble: "M2 12c2-6 4-6 5 0s3 5 4-1 3-7 5-2",
};

function useCacheVersion(cache: ShapePathCache | undefined): number {
  return useSubscribed(cache, () => cache?.version ?? 0);
}

/** A shape choice's icon: 18 pixels in a 20 × 20 frame. */
export const ShapeIcon = memo(function ShapeIcon({ id, paths }: { id: string; paths: ShapePathCache | undefined }) {
  useCacheVersion(paths);
  const frame = (body: ReactNode) => (
    <svg data-shape-icon={id} viewBox="-1 -1 20 20" width={20} height={20} fill="none" stroke="currentColor" strokeWidth={1.2}
      strokeLinejoin="round" strokeLinecap="round" aria-hidden="true" focusable="false">
      {body}
    </svg>
  );
  if (id === "textBox") return <span data-shape-icon={id}><Icon name="textBox" size={18} /></span>;
  const fixed = LINE_DRAWINGS[id];
  if (fixed !== undefined) return frame(<path d={fixed} />);
  const answer = paths?.get(iconQuery(id)) as ShapePathAnswer | null | undefined;
  if (!answer || !Array.isArray(answer.paths)) return frame(<rect data-shape-pending="" x={1} y={1} width={16} height={16} />);
  return frame(
    answer.paths.map((p, i) => (
      <path key={i} d={svgPathData(p.commands)} fill={p.fill ? "currentColor" : "none"} fillOpacity={p.fill ? 0.12 : undefined} />
    )),
  );
});

export interface ShapeLibraryProps {
  readonly recent: readonly string[];
  readonly presetsOnly?: boolean;
  readonly onPick: (id: string, keyboard: boolean) => void;
  readonly autoFocus?: boolean;
  readonly paths: ShapePathCache | undefined;
}

/** The categories the library shows, in order, with their choices. */
export function librarySections(recent: readonly string[], presetsOnly: boolean): { id: string; choices: readonly string[] }[] {
  const out: { id: string; choices: readonly string[] }[] = [];
  if (!presetsOnly && recent.length > 0) out.push({ id: "recent", choices: recent });
  for (const g of shapeGalleryGroups) {
    if (presetsOnly && g.id === "lines") continue;
    const choices = presetsOnly ? g.tools.filter((t) => t !== "textBox") : g.tools;
    out.push({ id: g.id, choices });
  }
  return out;
}

export function ShapeLibrary({ recent, presetsOnly = false, onPick, autoFocus, paths }: ShapeLibraryProps) {
  const { t } = useTranslation();
  const keyboard = useRef(false);
  const sections = librarySections(recent, presetsOnly);
  return (
    <div data-testid="shape-library" className="flex max-h-[70vh] flex-col gap-1 overflow-y-auto p-1"
      onClickCapture={(e) => void (keyboard.current = e.detail === 0)}>
      {sections.map((s, i) => {
        const heading = t(`dravo.shapeGroup.${s.id}`);
        return (
          <section key={s.id} data-shape-section={s.id}>
            <div className="px-1 text-[11px] text-ui-muted">{heading}</div>
            <GalleryGrid label={heading} columns={10} itemSize={{ width: 32, height: 32 }} hideLabels autoFocus={autoFocus && i === 0}
              items={s.choices.map((id) => ({ id, label: t(toolLabelKey(id)), preview: <ShapeIcon id={id} paths={paths} /> }))}
              onPick={(id) => onPick(id, keyboard.current)} />
          </section>
        );
      })}
    </div>
  );
}

/** What a pick does: by keyboard the shape goes in at once, by pointer drawing is armed. */
export function pickShape(store: EditorStore, id: string, keyboard: boolean): void {
  // By keyboard the focus follows the new shape onto the slide, where the arrows nudge it.
  if (keyboard) void insertChoice(store, id).then((shape) => {
    if (shape !== null && store.getState().editing === null) focusRegion("slide");
  });
  else void setDrawMode(store, id);
}

/** The Shapes and More shapes menus' content. */
export function shapeMenu(store: EditorStore, recent: readonly string[], paths: ShapePathCache | undefined) {
  return (close: () => void) => (
    <ShapeLibrary recent={recent} paths={paths} autoFocus onPick={(id, keyboard) => {
      close();
      pickShape(store, id, keyboard);
    }} />
  );
}

/** The Change Shape menu's content: presets only. */
export function changeShapeMenu(store: EditorStore, paths: ShapePathCache | undefined) {
  return (close: () => void) => (
    <ShapeLibrary recent={[]} presetsOnly paths={paths} autoFocus onPick={(id) => {
      close();
      void changeShape(store, id);
    }} />
  );
}

/** The Home tab's gallery of quick shapes: inline, or behind a button in the compact strip. */
export const QuickShapes = memo(function QuickShapes({ store, paths, disabled }: { store: EditorStore; paths: ShapePathCache | undefined; disabled?: boolean }) {
  const { t } = useTranslation();
  const keyboard = useRef(false);
  return (
    <div data-testid="quick-shapes" onClickCapture={(e) => void (keyboard.current = e.detail === 0)}>
      <Gallery label={t("dravo.drawing")} icon="shapes" columns={5} itemSize={{ width: 28, height: 24 }} hideLabels disabled={disabled}
        items={QUICK_SHAPES.map((id) => ({ id, label: t(toolLabelKey(id)), preview: <ShapeIcon id={id} paths={paths} /> }))}
        onPick={(id) => pickShape(store, id, keyboard.current)} />
    </div>
  );
});
