// Pictures, video and sound clips and charts on the current slide.
import { Cmd, type Chart, type ChartData, type ChartKind, type ChartShape, type DravoCommand, type Line, type PicturePatch, type Preset, type Shadow, type Shape } from "../../../platform/model/generated";
import { chartCode } from "../../../render/chart/loader";
import { equalContent } from "../../../platform/model/same_value";
import type { StoreCore } from "../store_core";
import { contentPlaceholderFor, intoPlaceholder } from "./content_placeholder";
import { currentSlide, realId, runAfterEdit, selectedShapes, shapeById } from "./context";
import { EMU_PER_PT } from "../../../render/geometry/units";

/**
 * Inserts a picture and selects it: into the placeholder given, else into
 * the empty content placeholder the slide offers, else on top of the slide.
 */
export async function insertPicture(store: StoreCore, contentType: string, bytesBase64: string, placeholder?: number): Promise<number | null> {
  const slide = currentSlide(store);
  if (!slide) return null;
  placeholder ??= contentPlaceholderFor(store, "picture")?.id;
  const newId = store.nextTempId();
  const fields = { slide: slide.id, contentType, bytesBase64, newId, ...(placeholder !== undefined ? { placeholder } : {}) };
  const r = await runAfterEdit(store, Cmd.insertPicture(fields));
  if (!r) return null;
  const id = realId(r, newId);
  store.set({ selection: [id] });
  return id;
}

export function insertPictureInto(store: StoreCore, placeholder: number, contentType: string, bytesBase64: string): Promise<number | null> {
  return insertPicture(store, contentType, bytesBase64, placeholder);
}

export async function replacePicture(store: StoreCore, shape: number, contentType: string, bytesBase64: string): Promise<void> {
  if (shapeById(store, shape)?.kind.kind !== "picture") return;
  await store.run(Cmd.replacePicture({ shape, contentType, bytesBase64 }));
}

const pictures = (store: StoreCore) => selectedShapes(store).filter((s) => s.kind.kind === "picture").map((s) => s.id);

export async function setPictureProps(store: StoreCore, patch: Record<string, unknown>): Promise<void> {
  const shapes = pictures(store);
  if (shapes.length > 0) await store.run(Cmd.setPictureProps({ shapes, patch }));
}

/** A picture style: the geometry the pictures take (absent leaves theirs), their border line (null: none) and shadow. */
export interface PictureStyle {
  readonly id: string;
  readonly geometry?: Preset;
  readonly line: Line | null;
  readonly shadow: Shadow | null;
}

/** The line of a picture without a border. */
export const NO_LINE: Line = { fill: { kind: "none" }, width: EMU_PER_PT, dash: "solid" };

/** A picture style on the pictures among `shapes`: geometry and shadow, then the line, as one compound; null without pictures. */
export function pictureStyleCommand(shapes: readonly Shape[], style: PictureStyle): DravoCommand | null {
  const ids = shapes.filter((s) => s.kind.kind === "picture").map((s) => s.id);
  if (ids.length === 0) return null;
  const patch: PicturePatch = { shadow: style.shadow };
  if (style.geometry) patch.geometry = style.geometry;
  return Cmd.compound({
    commands: [Cmd.setPictureProps({ shapes: ids, patch }), Cmd.setShapeStyle({ shapes: ids, line: style.line ?? NO_LINE })],
  });
}

/** A picture style on the selected pictures: geometry, shadow and line as one step. */
export async function applyPictureStyle(store: StoreCore, style: PictureStyle): Promise<void> {
  const step = pictureStyleCommand(selectedShapes(store), style);
  if (step) await store.run(step);
}

export async function setPictureBorder(store: StoreCore, line: unknown | null): Promise<void> {
  const shapes = pictures(store);
  if (shapes.length === 0) return;
  await store.run(Cmd.setShapeStyle({ shapes, line: line ?? NO_LINE }));
}

export async function resetPicture(store: StoreCore, withSize: boolean): Promise<void> {
  const shapes = pictures(store);
  if (shapes.length > 0) await store.run(Cmd.resetPicture({ shapes, size: withSize }));
}

export async function resetPictureSize(store: StoreCore): Promise<void> {
  const shapes = pictures(store);
  if (shapes.length > 0) await store.run(Cmd.resetPictureSize({ shapes }));
}

/** Inserts a clip, selects it and shows the Playback tab. */
export async function insertMedia(store: StoreCore, contentType: string, bytesBase64: string): Promise<number | null> {
  const slide = currentSlide(store);
  if (!slide || store.getState().masterView) return null;
  const newId = store.nextTempId();
  const r = await runAfterEdit(store, Cmd.insertMedia({ slide: slide.id, contentType, bytesBase64, newId }));
  if (!r) return null;
  const id = realId(r, newId);
  store.set({ selection: [id], ribbonTab: "playback" });
  return id;
}

export function selectedMedia(store: StoreCore): Shape[] {
  return selectedShapes(store).filter((s) => s.kind.kind === "media");
}

export async function setMediaProps(store: StoreCore, patch: Record<string, unknown>): Promise<void> {
  const shapes = selectedMedia(store).map((s) => s.id);
  if (shapes.length > 0) await store.run(Cmd.setMediaProps({ shapes, patch }));
}

export async function setMediaPoster(store: StoreCore, poster: { contentType: string; bytesBase64: string } | null): Promise<void> {
  const clips = selectedMedia(store);
  if (clips.length !== 1) return;
  await store.run(Cmd.setMediaPoster(poster ? { shape: clips[0].id, ...poster } : { shape: clips[0].id }));
}

export function selectedChart(store: StoreCore): { shape: number; chart: ChartShape } | null {
  const sel = selectedShapes(store);
  if (sel.length !== 1 || sel[0].kind.kind !== "chart") return null;
  return { shape: sel[0].id, chart: sel[0].kind.value };
}

/**
 * Inserts a chart of a gallery preset on the current slide, selects it and
 * shows the Chart Design tab. The core makes the chart with its default data;
 * a combo preset is inserted as a clustered column chart and then turned into
 * the combination by a second step.
 */
export async function insertChart(store: StoreCore, presetId: string): Promise<number | null> {
  // The document is read once the chart code is there: an edit made while
  // it loads is in what the chart is inserted into.
  const { chartPresets, applyChartPreset } = await chartCode.load();
  const preset = chartPresets.find((p) => p.id === presetId);
  const slide = currentSlide(store);
  if (!preset || !slide || store.getState().masterView) return null;
  const kind: ChartKind = preset.combo ? { type: "bar", direction: "column", grouping: "clustered" } : preset.kind;
  const newId = store.nextTempId();
  const r = await runAfterEdit(store, intoPlaceholder(store, "chart", Cmd.insertChart({ slide: slide.id, kind, newId })));
  if (!r) return null;
  const id = realId(r, newId);
  store.set({ selection: [id], ribbonTab: "chartDesign" });
  if (preset.combo) {
    const inserted = shapeById(store, id);
    if (inserted?.kind.kind === "chart") {
      await store.run(Cmd.updateChart({ shape: id, chart: applyChartPreset(inserted.kind.value.chart, preset) }));
    }
  }
  return id;
}

export async function updateChart(store: StoreCore, change: (chart: Chart) => Chart): Promise<void> {
  const c = selectedChart(store);
  if (!c || (c.chart.chart as { kind?: { type?: string } }).kind?.type === "unsupported") return;
  const chart = change(structuredClone(c.chart.chart));
  // Key order aside: a change that ends where it began sends nothing.
  if (equalContent(chart, c.chart.chart)) return;
  await store.run(Cmd.updateChart({ shape: c.shape, chart }));
}

export async function setChartData(store: StoreCore, data: ChartData): Promise<void> {
  const c = selectedChart(store);
  if (c) await store.run(Cmd.setChartData({ shape: c.shape, data }));
}

/** The data with series and categories swapped. */
export async function switchRowCol(store: StoreCore): Promise<void> {
  // The chart selected now, its data as it is once the chart code is there.
  const id = selectedChart(store)?.shape;
  if (id === undefined) return;
  const { transposed } = chartCode.current() ?? (await chartCode.load());
  const shape = shapeById(store, id);
  if (shape?.kind.kind === "chart") await store.run(Cmd.setChartData({ shape: id, data: transposed(shape.kind.value.data) }));
}

export function selectChartSeries(store: StoreCore, n: number): void {
  store.set({ chartSeries: Number.isFinite(n) ? Math.max(0, Math.floor(n)) : 0 });
}
