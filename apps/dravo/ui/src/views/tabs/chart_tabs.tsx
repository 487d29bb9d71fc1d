// Charts on the ribbon: the Chart Design tab (chart elements, quick layouts,
// colour sets and chart styles previewed on the chart itself, rows and
// columns, the data and chart-type dialogs) and the Chart Format tab (the
// series and its fill and outline). Every change is a function of the chart
// record handed to the store's updateChart; a chart the model cannot edit
// leaves every control disabled.

import { memo, useMemo, type ReactNode } from "react";

import { ChartPreview } from "../../render/chart/ChartPreview";
import { chartElementMenu, formatSeriesIndex, seriesShapeFill, seriesShapeOutline } from "../../render/chart/element_menu";
import { colorSets } from "../../render/chart/presets";
import { effectiveKind } from "../../render/chart/scene_base";
import { buildChartRenderData, stageChartOptions, themeColorMap } from "../../render/chart/render_data";
import {
  applyChartElement, applyChartStyle, applyColorSet, applyQuickLayout, colorSetSwatches, currentColorSet, resetSeriesFormat,
} from "../../render/chart/tools";
import type { ChartRenderData } from "../../render/chart/types";
import { Gallery, MenuButton, RibbonButton, Row, Stack } from "../controls/Controls";
import type { Translate } from "../../platform/i18n/translator";
import type { Chart, ChartShape, Series, Theme } from "../../platform/model/generated";
import type { ColorValue } from "../pickers/color";
import { ColorPicker } from "../pickers/ColorPicker";
import { paletteOf } from "../../render/scene/colour";
import type { EditorStore } from "../../document/store/editor_store";
import { selectChartSeries, selectedChart, switchRowCol, updateChart } from "../../document/store/ops/media";
import { openDialog, toggleChartPane } from "../../document/store/ops/view";
import type { MenuEntry } from "../controls/Menu";
import type { EditorTabBuilder } from "./tab_context";

/** Gallery pictures: the chart drawn at 96 × 52 pixels, three times finer and shrunk. */
export const GALLERY_PREVIEW = Object.freeze({ width: 96, height: 52, scale: 3 });
const GALLERY_ITEM = Object.freeze({ width: 100, height: 68 });
const COLOR_ITEM = Object.freeze({ width: 320, height: 28 });
export const QUICK_LAYOUT_IDS = ["1", "2", "3", "4", "5", "6", "7", "8"] as const;
export const CHART_STYLE_IDS = [1, 2, 3, 4, 5, 6, 7, 8] as const;

const glyph = (d: string, extra?: ReactNode, size = 22) => (
  <svg viewBox="0 0 20 20" width={size} height={size} fill="none" stroke="currentColor" strokeWidth={1.3} strokeLinecap="round" strokeLinejoin="round" aria-hidden="true">
    <path d={d} />
    {extra}
  </svg>
);
const ICONS = {
  addElement: () => glyph("M3 17h11M5 17v-5h2.5v5M9 17V8h2.5v9", <path d="M15.5 3v6M12.5 6h6" />),
  quickLayout: () => glyph("M3 3h14v14H3zM3 7h14M8 7v10"),
  colors: () => (
    <svg viewBox="0 0 20 20" width={22} height={22} aria-hidden="true">
      <rect x={2} y={4} width={5} height={12} fill="#4472C4" />
      <rect x={7.5} y={4} width={5} height={12} fill="#ED7D31" />
      <rect x={13} y={4} width={5} height={12} fill="#A5A5A5" />
    </svg>
  ),
  styles: () => glyph("M3 3h14v14H3zM6 14v-3M10 14V7M14 14v-5"),
  switchRowCol: () => glyph("M4 4h5v5H4zM11 11h5v5h-5zM13 4h3v3M16 4l-4 4M7 16H4v-3M4 16l4-4"),
  editData: () => glyph("M3 3h14v14H3zM3 8h14M3 13h14M8 3v14"),
  changeType: () => glyph("M3 17h14M5 17v-6h3v6M10 17V6h3v11", <path d="M15 4.5a2.5 2.5 0 1 1 0 .01" />),
  formatPane: () => glyph("M3 3h14v14H3zM12 3v14M14 7h1.5M14 10h1.5", undefined, 16),
  reset: () => glyph("M5 8a6 6 0 1 1 0 4M5 4v4h4", undefined, 16),
};

interface PreviewProps {
  readonly chart: Chart;
  readonly data: ChartRenderData | null;
  readonly theme: Theme | null | undefined;
  readonly change: (chart: Chart) => Chart;
}

/** One gallery picture: the chart with the item's change applied, drawn by the chart renderer. */
const GalleryChart = memo(function GalleryChart({ chart, data, theme, change }: PreviewProps) {
  const shown = useMemo(() => change(chart), [chart, change]);
  const options = useMemo(() => stageChartOptions(themeColorMap(theme)), [theme]);
  return <ChartPreview chart={shown} data={data} options={options} {...GALLERY_PREVIEW} />;
});

// One stable change function per gallery item, so that previews redraw only when the chart does.
const layoutChange = Object.fromEntries(QUICK_LAYOUT_IDS.map((id) => [id, (c: Chart) => applyQuickLayout(c, id)]));
const styleChange = Object.fromEntries(CHART_STYLE_IDS.map((n) => [String(n), (c: Chart) => applyChartStyle(c, n)]));

function ColorSetRow({ id, name, theme }: { id: string; name: string; theme: Theme | null | undefined }) {
  const swatches = useMemo(() => colorSetSwatches(id, themeColorMap(theme)), [id, theme]);
  return (
    <span className="flex w-full items-center gap-0.5 px-1 text-xs" data-color-set={id}>
      {swatches.map((c, i) => <span key={i} aria-hidden="true" className="inline-block shrink-0" style={{ width: 14, height: 14, background: c }} />)}
      <span className="ml-2 truncate">{name}</span>
    </span>
  );
}

/** The selected chart with what the tabs read of it; null when no single chart is selected. */
function chartOf(store: EditorStore) {
  const sel = selectedChart(store);
  if (!sel) return null;
  const chart = sel.chart.chart;
  const unsupported = chart.kind.type === "unsupported";
  return { ...sel, record: chart, unsupported, data: unsupported ? null : buildChartRenderData(sel.chart) };
}

/** The Add Chart Element menu: labelled sections of checked entries. */
export function chartElementEntries(store: EditorStore, t: Translate, chart: Chart): MenuEntry[] {
  const out: MenuEntry[] = [];
  for (const section of chartElementMenu(chart)) {
    out.push({ separator: true, label: t(section.key) });
    section.entries.forEach((e, i) =>
      out.push({ id: `${section.key}:${i}`, label: t(e.key), checked: e.checked, onSelect: () => void updateChart(store, (c) => applyChartElement(c, e.op)) }),
    );
  }
  return out;
}

const pointCountOf = (shape: ChartShape) => shape.data?.series?.[0]?.values?.length ?? 0;

export const chartDesignTab: EditorTabBuilder = (ctx) => {
  const { store, t, state } = ctx;
  const sel = chartOf(store);
  const base = { id: "chartDesign", label: t("dravo.chart.tab.design") };
  if (!sel) return { ...base, groups: [] };
  const { record: chart, data, unsupported } = sel;
  const theme = state.pres?.theme;
  const off = unsupported;
  const preview = (change: (c: Chart) => Chart) => <GalleryChart chart={chart} data={data} theme={theme} change={change} />;
  const current = unsupported ? null : currentColorSet(chart);
  const points = pointCountOf(sel.chart);
  return {
    ...base,
    groups: [
      {
        label: t("dravo.chart.layouts"),
        items: [
          <MenuButton key="add" size="large" label={t("dravo.chart.addElement")} icon={ICONS.addElement()} disabled={off}
            menu={off ? [] : chartElementEntries(store, t, chart)} />,
          <Gallery key="quick" variant="dropdown" size="large" label={t("dravo.chart.quickLayout")} icon={ICONS.quickLayout()} disabled={off}
            columns={4} itemSize={GALLERY_ITEM}
            items={QUICK_LAYOUT_IDS.map((id) => ({ id, label: t("dravo.chart.layoutN", { n: id }), preview: preview(layoutChange[id]) }))}
            onPick={(id) => void updateChart(store, (c) => applyQuickLayout(c, id))} />,
        ],
      },
      {
        label: t("dravo.chart.styles"),
        items: [
          <Gallery key="colors" variant="dropdown" size="large" label={t("dravo.chart.changeColors")} icon={ICONS.colors()} disabled={off}
            columns={1} itemSize={COLOR_ITEM} hideLabels selected={current ?? ""}
            items={colorSets.map((s) => {
              const name = t(`dravo.${s.label}`);
              return { id: s.id, label: name, preview: <ColorSetRow id={s.id} name={name} theme={theme} /> };
            })}
            onPick={(id) => void updateChart(store, (c) => applyColorSet(c, id, points))} />,
          <Gallery key="styles" variant="dropdown" size="large" label={t("dravo.chart.chartStyles")} icon={ICONS.styles()} disabled={off}
            columns={4} itemSize={GALLERY_ITEM}
            items={CHART_STYLE_IDS.map((n) => ({ id: String(n), label: t("dravo.chart.styleN", { n }), preview: preview(styleChange[String(n)]) }))}
            onPick={(id) => void updateChart(store, (c) => applyChartStyle(c, Number(id)))} />,
        ],
      },
      {
        label: t("dravo.chart.data"),
        items: [
          <RibbonButton key="switch" size="large" label={t("dravo.chart.switchRowCol")} icon={ICONS.switchRowCol()} disabled={off}
            onClick={() => void switchRowCol(store)} />,
          <RibbonButton key="edit" size="large" label={t("dravo.chart.editData")} icon={ICONS.editData()} disabled={off}
            onClick={() => void openDialog(store, { kind: "editData" })} />,
        ],
      },
      {
        label: t("dravo.chart.type"),
        items: [
          <RibbonButton key="type" size="large" label={t("dravo.chart.changeType")} icon={ICONS.changeType()} disabled={off}
            onClick={() => void openDialog(store, { kind: "chartType" })} />,
        ],
      },
    ],
  };
};

/** The colour a series shows as its Shape Fill: a line series' marker fill, else its fill. */
function fillColorOf(series: Series | undefined, lineLike: boolean): ColorValue | undefined {
  const fill = lineLike ? series?.marker?.fill : series?.fill;
  return fill?.type === "solid" ? (fill.color) : undefined;
}

const isLineLike = (chart: Chart, s: Series | undefined) => {
  const type = s ? effectiveKind(chart, s).type : chart.kind.type;
  return type === "line" || type === "scatter";
};

export const chartFormatTab: EditorTabBuilder = (ctx) => {
  const { store, t, state } = ctx;
  const sel = chartOf(store);
  const base = { id: "chartFormat", label: t("dravo.chart.tab.format") };
  if (!sel) return { ...base, groups: [] };
  const { record: chart, unsupported } = sel;
  const index = formatSeriesIndex(chart, state.chartSeries);
  const noSeries = unsupported || index === null;
  const series = index === null ? undefined : chart.series?.[index];
  const names = (sel.chart.data?.series ?? []).map((s) => s.name);
  const palette = paletteOf(state.pres?.theme);
  const edit = (change: (c: Chart, i: number) => Chart) => {
    if (index !== null) void updateChart(store, (c) => change(c, index));
  };
  const line = series?.line;
  return {
    ...base,
    groups: [
      {
        label: t("dravo.chart.currentSelection"),
        items: [
          <Stack key="selection">
            <select aria-label={t("dravo.chart.series")} data-testid="chart-series" className="h-6 w-[176px] rounded border border-ui-border bg-ui-panel text-xs disabled:opacity-40"
              disabled={noSeries} value={index === null ? "" : String(index)}
              onChange={(e) => selectChartSeries(store, Number(e.currentTarget.value))}>
              {names.map((name, i) => <option key={i} value={String(i)}>{t("dravo.chart.seriesX", { name })}</option>)}
            </select>
            <Row>
              <RibbonButton label={t("dravo.chart.formatPane")} icon={ICONS.formatPane()} showLabel pressed={state.chartPane} disabled={unsupported}
                onClick={() => toggleChartPane(store)} />
              <RibbonButton label={t("dravo.chart.resetStyle")} icon={ICONS.reset()} showLabel disabled={noSeries}
                onClick={() => edit((c, i) => resetSeriesFormat(c, i))} />
            </Row>
          </Stack>,
        ],
      },
      {
        label: t("dravo.chart.shapeStyles"),
        items: [
          <Stack key="colors">
            <span className="inline-flex items-center gap-1 text-xs">
              <ColorPicker label={t("dravo.chart.shapeFill")} kind="fill" value={fillColorOf(series, isLineLike(chart, series))} theme={palette} disabled={noSeries}
                onSelect={(v) => edit((c, i) => seriesShapeFill(c, i, v))} />
              <span className={noSeries ? "opacity-40" : ""}>{t("dravo.chart.shapeFill")}</span>
            </span>
            <span className="inline-flex items-center gap-1 text-xs">
              <ColorPicker label={t("dravo.chart.shapeOutline")} kind="text" value={line && !line.none ? (line.color) : undefined} theme={palette}
                disabled={noSeries} onSelect={(v) => edit((c, i) => seriesShapeOutline(c, i, v))} />
              <span className={noSeries ? "opacity-40" : ""}>{t("dravo.chart.shapeOutline")}</span>
            </span>
          </Stack>,
        ],
      },
    ],
  };
};
