// The presenter console's slide strip: a thumbnail a slide, the first of
// each section marked with its name, the current one outlined and scrolled
// into view.

import { useEffect, useRef } from "react";

import { useTranslation } from "../../platform/ui_language/react";
import type { PresentationData, Section, Slide } from "../../platform/model/generated";
import type { ShapePathCache } from "../../render/geometry/shape_path_cache";
import type { ShowTimeline } from "./show_timeline";
import { ShowThumb } from "./ShowTools";

export interface ConsoleStripProps {
  pres: PresentationData;
  slides: readonly Slide[];
  sections: readonly Section[];
  current: number;
  media: { get(id: number): string | undefined };
  mediaVersion: number;
  paths?: ShapePathCache;
  timelineOf(slide: Slide): ShowTimeline;
  onPick(index: number): void;
}

export function ConsoleStrip(p: ConsoleStripProps) {
  const { t } = useTranslation();
  // The current thumbnail scrolls into view on every index change.
  const strip = useRef<HTMLDivElement>(null);
  const { current } = p;
  useEffect(() => {
    const item = strip.current?.querySelectorAll("[data-testid=console-strip-item]")[current] as HTMLElement | undefined;
    item?.scrollIntoView?.({ block: "nearest", inline: "nearest" });
  }, [current]);
  const sectionAt = (s: Slide) => p.sections.find((x) => x.slideIds?.[0] === s.id);
  return (
    <div ref={strip} className="flex gap-2 overflow-x-auto border-t border-white/10 p-2">
      {p.slides.map((s, i) => {
        const section = sectionAt(s);
        return (
          <div key={`${s.id}-${i}`} className="flex items-end gap-1">
            {section && <span data-testid="console-section" className="text-[10px] uppercase text-white/50" style={{ writingMode: "vertical-rl" }}>{section.name}</span>}
            <button
              type="button" data-testid="console-strip-item" aria-label={t("dravo.slideN", { n: i + 1 })} aria-current={i === current}
              className="flex flex-col items-center text-xs" style={{ outline: i === current ? "2px solid #f97316" : "none" }}
              onClick={() => p.onPick(i)}
            >
              <ShowThumb pres={p.pres} slide={s} width={112} media={p.media} mediaVersion={p.mediaVersion} {...(p.paths ? { paths: p.paths } : {})} timelineOf={p.timelineOf} />
              <span>{i + 1}</span>
            </button>
          </div>
        );
      })}
    </div>
  );
}
