// What inserting slides of another presentation takes along: the chosen
// slides in the file's order, the layouts they use, the designs they use
// (only when keeping the source formatting), and the media all of those
// refer to.

import type { Design, Layout, MediaEntry, Shape, Slide } from "../../platform/model/generated";
import { designMediaIds, slideMediaIds } from "./envelope";
import { allShapes, type Presentation } from "./state";

export interface ReusePick {
  readonly slides: Slide[];
  readonly layouts: Layout[];
  readonly designs: Design[];
  readonly media: MediaEntry[];
}

/** Chart workbooks are media the picture and clip walk does not see. */
function workbookIds(shapes: readonly Shape[] | undefined): number[] {
  const ids: number[] = [];
  for (const s of allShapes(shapes)) if (s.kind.kind === "chart" && s.kind.value.workbook != null) ids.push(s.kind.value.workbook);
  return ids;
}

/** The file's designs by id, its main master, layouts and theme as design 0 (when it has a master). */
function designsOf(file: Presentation): Map<number, Design> {
  const out = new Map<number, Design>();
  if (file.master && file.theme) out.set(0, { id: 0, master: file.master, layouts: file.layouts ?? [], theme: file.theme });
  for (const d of file.designs ?? []) if (d.id !== 0 || !out.has(0)) out.set(d.id, d);
  return out;
}

export function reusePick(file: Presentation, ids: readonly number[], keepSourceFormatting: boolean): ReusePick {
  const wanted = new Set(ids);
  const slides = file.slides.filter((s) => wanted.has(s.id));
  const layoutKinds = new Set(slides.filter((s) => s.design == null).map((s) => JSON.stringify(s.layout)));
  const layouts = (file.layouts ?? []).filter((l) => layoutKinds.has(JSON.stringify(l.kind)));
  const designs: Design[] = [];
  if (keepSourceFormatting && file.master) {
    const all = designsOf(file);
    const used = new Set(slides.map((s) => s.design ?? 0));
    for (const [id, d] of all) if (used.has(id)) designs.push(d);
  }
  const mediaIds = new Set<number>();
  const add = (list: readonly number[]) => list.forEach((id) => mediaIds.add(id));
  for (const s of slides) {
    add(slideMediaIds(s));
    add(workbookIds(s.shapes));
  }
  for (const l of layouts) {
    add(designMediaIds(undefined, [l]));
    add(workbookIds(l.shapes));
  }
  for (const d of designs) {
    add(designMediaIds(d.master, d.layouts));
    add(workbookIds(d.master.shapes));
    for (const l of d.layouts) add(workbookIds(l.shapes));
  }
  const media = (file.media ?? []).filter((m) => mediaIds.has(m.id));
  return { slides, layouts, designs, media };
}
