// The label beside a drawing guide while it is dragged.
import type { Guide } from "../../platform/model/generated";
import { RULER_UNIT_EMU, rulerUnit } from "../../render/geometry/snap";
import { EMU_PER_PX } from "../../render/geometry/units";

/** The distance of a dragged guide from the slide's centre line, in the ruler's unit. */
export function GuideLabel({ guide, pos, slide, scale, language }: { guide: Guide; pos: number; slide: { width: number; height: number }; scale: number; language: string }) {
  const half = guide.orient === "vertical" ? slide.width / 2 : slide.height / 2;
  const unit = RULER_UNIT_EMU[rulerUnit(language)];
  const text = new Intl.NumberFormat(language, { minimumFractionDigits: 2, maximumFractionDigits: 2 }).format(Math.abs(pos - half) / unit);
  const at = (pos / EMU_PER_PX) * scale;
  const place = guide.orient === "vertical" ? { left: at + 6, top: 8 } : { left: 8, top: at + 6 };
  return (
    <div data-testid="guide-label" className="pointer-events-none rounded px-1 text-[11px] text-white"
      style={{ position: "absolute", ...place, background: "rgba(0,0,0,0.75)" }}>
      {text}
    </div>
  );
}
