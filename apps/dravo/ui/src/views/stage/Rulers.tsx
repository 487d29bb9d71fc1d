// The rulers along the stage: a corner cell with the pointer's position,
// the horizontal and the vertical ruler counted from the slide's centre in
// inches or centimetres, each marking the pointer while it is over the stage.
import { useState, type ReactNode } from "react";

import { EMU_PER_CM, EMU_PER_PX, PX_PER_INCH } from "../../render/geometry/units";
import { useTranslation } from "../../platform/ui_language/react";
import { rulerTicks, rulerUnit } from "../../render/geometry/snap";

const TRACK = 20;
const TICK_LENGTH = { major: 8, half: 5, minor: 3 } as const;

export interface RulersProps {
  /** The slide size in EMU. */
  readonly slide: { readonly width: number; readonly height: number };
  readonly scale: number;
  readonly children: ReactNode;
}

export function Rulers({ slide, scale, children }: RulersProps) {
  const { t, language } = useTranslation();
  const [pointer, setPointer] = useState<{ x: number; y: number } | null>(null);
  const unit = rulerUnit(language);
  const w = (slide.width / EMU_PER_PX) * scale;
  const h = (slide.height / EMU_PER_PX) * scale;
  const number = new Intl.NumberFormat(language, { maximumFractionDigits: 2 });
  const per = unit === "cm" ? EMU_PER_CM / EMU_PER_PX : PX_PER_INCH;
  const readout = pointer ? `${number.format(pointer.x / per)} × ${number.format(pointer.y / per)} ${unit}` : "";
  const ticks = (length: number) => rulerTicks(length, unit);
  return (
    <div style={{ display: "grid", gridTemplateColumns: `${TRACK}px auto`, gridTemplateRows: `${TRACK}px auto` }}>
      <div data-testid="ruler-position" title={t("dravo.ruler.position")} aria-label={readout} className="bg-ui-panel" />
      <div data-testid="ruler-h" aria-label={t("dravo.ruler.horizontal")} className="relative overflow-hidden bg-ui-panel text-ui-muted" style={{ width: w, height: TRACK }}>
        {ticks(slide.width).map((k) => {
          const x = (k.pos / EMU_PER_PX) * scale;
          return (
            <span key={k.pos} style={{ position: "absolute", left: x, bottom: 0, width: 1, height: TICK_LENGTH[k.kind], background: "currentColor" }}>
              {k.label !== undefined && <span style={{ position: "absolute", top: 9 - TRACK + TICK_LENGTH[k.kind], left: 0, transform: "translate(-50%, -100%)", fontSize: 9, lineHeight: 1, background: "none" }}>{k.label}</span>}
            </span>
          );
        })}
        {pointer && <span data-testid="ruler-cursor" style={{ position: "absolute", left: pointer.x * scale, top: 0, width: 1, height: TRACK, background: "#c2410c" }} />}
      </div>
      <div data-testid="ruler-v" aria-label={t("dravo.ruler.vertical")} className="relative overflow-hidden bg-ui-panel text-ui-muted" style={{ width: TRACK, height: h }}>
        {ticks(slide.height).map((k) => {
          const y = (k.pos / EMU_PER_PX) * scale;
          return (
            <span key={k.pos} style={{ position: "absolute", top: y, right: 0, height: 1, width: TICK_LENGTH[k.kind], background: "currentColor" }}>
              {k.label !== undefined && <span style={{ position: "absolute", top: 3, right: TICK_LENGTH[k.kind] - 8, transform: "translateX(50%)", fontSize: 9, lineHeight: 1 }}>{k.label}</span>}
            </span>
          );
        })}
        {pointer && <span data-testid="ruler-cursor" style={{ position: "absolute", top: pointer.y * scale, left: 0, height: 1, width: TRACK, background: "#c2410c" }} />}
      </div>
      <div
        onPointerMove={(e) => {
          const r = e.currentTarget.getBoundingClientRect();
          setPointer({ x: (e.clientX - r.left) / scale, y: (e.clientY - r.top) / scale });
        }}
        onPointerLeave={() => setPointer(null)}
      >
        {children}
      </div>
    </div>
  );
}
