// The chart format pane at the right edge of the editing area: the
// selected chart's options, the edited series' look, the value and category
// axes and the data labels. Every change is one "updateChart" of the whole
// chart record, sent only when the record changed.

import { useEffect, useId, useState, type ReactNode } from "react";

import { useEditorState } from "../../../document/react";
import { valueText } from "../../../render/chart/data_grid";
import {
  patchChartAxis, patchDataLabels, patchSeriesLine, patchSeriesMarker, setSeriesColor, setSeriesField, setSeriesSecondary, setSeriesTrendline,
} from "../../../render/chart/tools";
import { slideTheme } from "../../dialogs/FormatShapeDialog";
import { LabelledSelect, NumberInput } from "../../controls/fields";
import { useTranslation } from "../../../platform/ui_language/react";
import type { Chart, ChartShape } from "../../../platform/model/generated";
import { ColorPicker } from "../../pickers/ColorPicker";
import { paletteOf } from "../../../render/scene/colour";
import type { EditorStore } from "../../../document/store/editor_store";
import { currentSlide } from "../../../document/store/ops/context";
import { selectedChart, updateChart } from "../../../document/store/ops/media";
import { toggleChartPane } from "../../../document/store/ops/view";
import { commitOnBlurOrEnter } from "../../controls/commit_field";
import {
  axisFlagPatch, BLANKS_CHOICES, DASH_CHOICES, dataLabelFlagPatch, editedSeries, isLineLike, isPieLike, labelPositionChoice,
  LEGEND_CHOICES, MARKER_CHOICES, numberFormatPatch, paneEditable, readPaneNumber, seriesDisplayName, seriesKind, setBlanksAs, setChartFlag,
  setChartStyle, setFirstSliceAngle, setGapWidth, setHoleSize, setLegendPosition, setOverlap, setTitleText, titleFieldText,
} from "./rules";
import { EMU_PER_PT } from "../../../render/geometry/units";

type Change = (chart: Chart) => Chart;

const SELECT = "h-7 w-36";

function Section({ title, children, testId }: { title: string; children: ReactNode; testId?: string }) {
  return (
    <section data-testid={testId} className="flex flex-col gap-1">
      <h3 className="text-xs font-semibold uppercase tracking-wide text-ui-muted">{title}</h3>
      {children}
    </section>
  );
}

/** A text field that keeps its own text and commits it on Enter or when it loses focus changed. */
function TextField({
  label, value, onCommit, placeholder, testId,
}: {
  label: string;
  value: string;
  onCommit: (text: string) => void;
  placeholder?: string;
  testId?: string;
}) {
  const id = useId();
  const [text, setText] = useState(value);
  useEffect(() => setText(value), [value]);
  const commit = (typed: string) => typed !== value && onCommit(typed);
  return (
    <div className="flex items-center gap-2">
      <label htmlFor={id} className="w-[120px] shrink-0 text-sm">
        {label}
      </label>
      <input
        id={id}
        type="text"
        autoComplete="off"
        data-testid={testId}
        placeholder={placeholder}
        value={text}
        onChange={(e) => setText(e.currentTarget.value)}
        {...commitOnBlurOrEnter(commit)}
        className="h-7 min-w-0 flex-1 rounded border border-ui-border bg-ui-bg px-1 text-sm focus:border-ui-focus focus:outline-none"
      />
    </div>
  );
}

/** A number field: empty commits nothing (automatic), a number commits it, other text is ignored. */
function PaneNumber({ label, value, onCommit, testId }: { label: string; value: number | null | undefined; onCommit: (v: number | undefined) => void; testId?: string }) {
  const { t, language } = useTranslation();
  return (
    <TextField
      label={label}
      testId={testId}
      placeholder={t("dravo.chart.fp.auto")}
      value={valueText(language, value)}
      onCommit={(typed) => {
        const v = readPaneNumber(typed);
        if (v !== null) onCommit(v);
      }}
    />
  );
}

function Check({ label, checked, onChange, testId }: { label: string; checked: boolean; onChange: (on: boolean) => void; testId?: string }) {
  return (
    <label className="flex items-center gap-2 text-sm">
      <input type="checkbox" data-testid={testId} checked={checked} onChange={(e) => onChange(e.currentTarget.checked)} />
      {label}
    </label>
  );
}

function ChartOptions({ shape, change }: { shape: ChartShape; change: (f: Change) => void }) {
  const { t } = useTranslation();
  const chart = shape.chart;
  return (
    <Section title={t("dravo.chart.fp.chartOptions")} testId="chart-fp-options">
      <TextField label={t("dravo.chart.ae.chartTitle")} testId="chart-fp-title" value={titleFieldText(shape)} onCommit={(text) => change((c) => setTitleText(c, text))} />
      <LabelledSelect
        selectClassName={SELECT}
        label={t("dravo.chart.fp.legendPosition")}
        testId="chart-fp-legend"
        value={chart.legend ? chart.legend.position : "none"}
        options={LEGEND_CHOICES.map((v) => [v, t(v === "none" ? "dravo.chart.none" : `dravo.chart.pos.${v}`)] as const)}
        onChange={(v) => change((c) => setLegendPosition(c, v))}
      />
      <NumberInput label={t("dravo.chart.fp.style")} testId="chart-fp-style" value={chart.style ?? 2} step={1} min={1} width={80} onChange={(v) => change((c) => setChartStyle(c, v))} />
      <LabelledSelect
        selectClassName={SELECT}
        label={t("dravo.chart.showEmptyAs")}
        testId="chart-fp-blanks"
        value={chart.displayBlanksAs ?? "gap"}
        options={BLANKS_CHOICES.map((v) => [v, t(`dravo.chart.blanks.${v}`)] as const)}
        onChange={(v) => change((c) => setBlanksAs(c, v))}
      />
    </Section>
  );
}

function SeriesSection({ shape, index, theme, change }: { shape: ChartShape; index: number; theme: Record<string, string>; change: (f: Change) => void }) {
  const { t } = useTranslation();
  const chart = shape.chart;
  const s = chart.series![index];
  const kind = seriesKind(chart, index);
  const lineLike = isLineLike(kind);
  const fillColor = lineLike
    ? s.marker?.fill?.type === "solid" ? s.marker.fill.color : s.line?.color
    : s.fill?.type === "solid" ? s.fill.color : null;
  const line = s.line ?? {};
  return (
    <Section title={t("dravo.chart.seriesX", { name: seriesDisplayName(shape, index) })} testId="chart-fp-series">
      <div className="flex items-center justify-between text-sm">
        <span>{t("dravo.chart.fp.fill")}</span>
        <ColorPicker label={t("dravo.chart.fp.fill")} kind="fill" theme={theme} value={(fillColor ?? null)} onSelect={(c) => change((x) => setSeriesColor(x, index, c))} />
      </div>
      <div className="flex items-center justify-between text-sm">
        <span>{t("dravo.chart.fp.lineColor")}</span>
        <ColorPicker
          label={t("dravo.chart.fp.lineColor")}
          kind="text"
          theme={theme}
          value={(line.none ? null : line.color ?? null)}
          onSelect={(c) => change((x) => patchSeriesLine(x, index, c ? { color: c } : { none: true }))}
        />
      </div>
      <PaneNumber
        label={t("dravo.chart.fp.width")}
        testId="chart-fp-width"
        value={line.width == null ? null : line.width / EMU_PER_PT}
        onCommit={(v) => change((x) => patchSeriesLine(x, index, { width: v === undefined ? null : Math.round(v * EMU_PER_PT) }))}
      />
      <LabelledSelect
        selectClassName={SELECT}
        label={t("dravo.chart.fp.dash")}
        testId="chart-fp-dash"
        value={line.dash ?? "solid"}
        options={DASH_CHOICES.map((v) => [v, t(`dravo.chart.dash.${v}`)] as const)}
        onChange={(v) => change((x) => patchSeriesLine(x, index, { dash: v }))}
      />
      {lineLike && (
        <>
          <LabelledSelect
            selectClassName={SELECT}
            label={t("dravo.chart.fp.marker")}
            testId="chart-fp-marker"
            value={s.marker?.symbol ?? "auto"}
            options={MARKER_CHOICES.map((v) => [v, t(`dravo.chart.marker.${v}`)] as const)}
            onChange={(v) => change((x) => patchSeriesMarker(x, index, { symbol: v }))}
          />
          <Check label={t("dravo.chart.fp.smooth")} testId="chart-fp-smooth" checked={!!s.smooth} onChange={(on) => change((x) => setSeriesField(x, index, "smooth", on ? true : undefined))} />
        </>
      )}
      {chart.kind.type === "combo" && (
        <Check label={t("dravo.chart.fp.secondary")} testId="chart-fp-secondary" checked={s.axis === "secondary"} onChange={(on) => change((x) => setSeriesSecondary(x, index, on))} />
      )}
      {kind.type === "bar" && (
        <>
          <PaneNumber label={t("dravo.chart.fp.gapWidth")} testId="chart-fp-gap" value={chart.gapWidth} onCommit={(v) => change((x) => setGapWidth(x, v))} />
          <PaneNumber label={t("dravo.chart.fp.overlap")} testId="chart-fp-overlap" value={chart.overlap} onCommit={(v) => change((x) => setOverlap(x, v))} />
        </>
      )}
      {isPieLike(kind) && (
        <PaneNumber label={t("dravo.chart.fp.firstSlice")} testId="chart-fp-first-slice" value={chart.firstSliceAngle} onCommit={(v) => change((x) => setFirstSliceAngle(x, v))} />
      )}
      {kind.type === "doughnut" && (
        <PaneNumber label={t("dravo.chart.fp.holeSize")} testId="chart-fp-hole" value={chart.holeSize} onCommit={(v) => change((x) => setHoleSize(x, v))} />
      )}
      {isPieLike(kind) ? (
        <Check label={t("dravo.chart.fp.varyColors")} testId="chart-fp-vary" checked={!!chart.varyColors} onChange={(on) => change((x) => setChartFlag(x, "varyColors", on))} />
      ) : (
        <Check
          label={t("dravo.chart.ae.trendline")}
          testId="chart-fp-trendline"
          checked={!!s.trendline}
          onChange={(on) => change((x) => setSeriesTrendline(x, index, on ? { kind: { type: "linear" } } : null))}
        />
      )}
    </Section>
  );
}

function AxisSection({ chart, id, change }: { chart: Chart; id: "val" | "cat"; change: (f: Change) => void }) {
  const { t } = useTranslation();
  const axis = chart.axes?.[id] ?? {};
  const patch = (p: Parameters<typeof patchChartAxis>[2]) => change((x) => patchChartAxis(x, id, p));
  const value = id === "val";
  return (
    <Section title={t(value ? "dravo.chart.fp.valueAxis" : "dravo.chart.fp.categoryAxis")} testId={`chart-fp-axis-${id}`}>
      {value && (
        <>
          <PaneNumber label={t("dravo.chart.fp.min")} testId="chart-fp-min" value={axis.min} onCommit={(v) => patch({ min: v ?? null })} />
          <PaneNumber label={t("dravo.chart.fp.max")} testId="chart-fp-max" value={axis.max} onCommit={(v) => patch({ max: v ?? null })} />
          <PaneNumber label={t("dravo.chart.fp.major")} testId="chart-fp-major" value={axis.majorUnit} onCommit={(v) => patch({ majorUnit: v ?? null })} />
          <PaneNumber label={t("dravo.chart.fp.minor")} testId="chart-fp-minor" value={axis.minorUnit} onCommit={(v) => patch({ minorUnit: v ?? null })} />
          <TextField
            label={t("dravo.chart.fp.numberFormat")}
            testId="chart-fp-number-format"
            placeholder={t("dravo.chart.fp.linked")}
            value={axis.numberFormat ?? ""}
            onCommit={(text) => patch(numberFormatPatch(text))}
          />
          <Check label={t("dravo.chart.fp.log")} testId="chart-fp-log" checked={axis.logBase != null} onChange={(on) => patch(axisFlagPatch("logBase", on))} />
        </>
      )}
      <Check
        label={t(value ? "dravo.chart.fp.reverseValues" : "dravo.chart.fp.reverseCategories")}
        testId={`chart-fp-reverse-${id}`}
        checked={!!axis.reverse}
        onChange={(on) => patch(axisFlagPatch("reverse", on))}
      />
      <Check label={t("dravo.chart.ae.majorGridlines")} testId={`chart-fp-grid-${id}`} checked={!!axis.majorGridlines} onChange={(on) => patch(axisFlagPatch("majorGridlines", on))} />
      <Check label={t("dravo.chart.fp.hideAxis")} testId={`chart-fp-hide-${id}`} checked={!!axis.delete} onChange={(on) => patch(axisFlagPatch("delete", on))} />
    </Section>
  );
}

function LabelsSection({ chart, pieLike, change }: { chart: Chart; pieLike: boolean; change: (f: Change) => void }) {
  const { t } = useTranslation();
  const l = chart.dataLabels ?? {};
  const flag = (key: Parameters<typeof dataLabelFlagPatch>[0], label: string) => (
    <Check label={t(label)} testId={`chart-fp-${key}`} checked={!!l[key]} onChange={(on) => change((x) => patchDataLabels(x, dataLabelFlagPatch(key, on)))} />
  );
  const position = labelPositionChoice(chart);
  return (
    <Section title={t("dravo.chart.ae.dataLabels")} testId="chart-fp-labels">
      {flag("showValue", "dravo.chart.fp.value")}
      {pieLike && flag("showPercent", "dravo.chart.fp.percentage")}
      {flag("showCategory", "dravo.chart.fp.categoryName")}
      {flag("showSeries", "dravo.chart.fp.seriesName")}
      <LabelledSelect
        selectClassName={SELECT}
        label={t("dravo.chart.fp.labelPosition")}
        testId="chart-fp-label-position"
        value={position.shown}
        options={position.choices.map((v) => [v, t(`dravo.chart.pos.${v}`)] as const)}
        onChange={(v) => change((x) => patchDataLabels(x, { position: v }))}
      />
    </Section>
  );
}

export function ChartFormatPane({ store }: { store: EditorStore }) {
  const { t } = useTranslation();
  const state = useEditorState(store);
  const picked = state.chartPane ? selectedChart(store) : null;
  if (!picked || !paneEditable(picked.chart)) return null;
  const shape = picked.chart;
  const chart = shape.chart;
  const index = editedSeries(chart, state.chartSeries);
  const kind = index === null ? chart.kind : seriesKind(chart, index);
  const theme = paletteOf(slideTheme(state.pres, currentSlide(store)?.design)) as Record<string, string>;
  const change = (f: Change) => void updateChart(store, f);
  return (
    <aside
      aria-label={t("dravo.chart.formatPane")}
      data-testid="chart-format-pane"
      className="flex w-[288px] shrink-0 flex-col gap-3 overflow-y-auto border-l border-ui-border bg-ui-panel p-3 text-ui-fg"
    >
      <div className="flex items-center justify-between">
        <h2 className="text-sm font-bold">{t("dravo.chart.formatChart")}</h2>
        <button type="button" aria-label={t("common.close")} data-testid="chart-fp-close" className="rounded px-2 hover:bg-ui-hover" onClick={() => toggleChartPane(store, false)}>
          ×
        </button>
      </div>
      <ChartOptions shape={shape} change={change} />
      {index !== null && <SeriesSection key={index} shape={shape} index={index} theme={theme} change={change} />}
      {!isPieLike(kind) && (
        <>
          <AxisSection chart={chart} id="val" change={change} />
          <AxisSection chart={chart} id="cat" change={change} />
        </>
      )}
      <LabelsSection chart={chart} pieLike={isPieLike(kind)} change={change} />
    </aside>
  );
}
