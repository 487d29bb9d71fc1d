// The chart dialogs: Insert Chart and Change Chart Type (a type picker
// over the gallery presets with a live preview) and Chart Data (the
// chart's categories, series names and values in a grid).

import { useMemo, useState } from "react";

import { ChartTypeThumbnail } from "../../render/chart/ChartPreview";
import { ChartSvg } from "../../render/chart/ChartSvg";
import {
  addCategoryRow, addSeriesColumn, cellRef, columnLetters, gridAcceptable, gridChanged, gridOfData, readGrid, removeColumn, removeRow,
  setCell, switchGridRowCol, type Grid,
} from "../../render/chart/data_grid";
import { chartPresets, chartTypeGroups, type ChartPreset } from "../../render/chart/presets";
import { applyChartPreset } from "../../render/chart/tools";
import type { ChartRenderData } from "../../render/chart/types";
import { useTranslation } from "../../platform/ui_language/react";
import type { Chart, ChartShape } from "../../platform/model/generated";
import type { EditorStore } from "../../document/store/editor_store";
import { currentSlide } from "../../document/store/ops/context";
import { insertChart, selectedChart, setChartData, updateChart } from "../../document/store/ops/media";
import { DialogFrame } from "../controls/Dialog";
import { changeTypePreview, chooseGroup, INSERT_START, insertPreview, presetsOfGroup, previewOptions, typeChoiceOf, type TypeChoice } from "./chart_rules";
import { DialogButtons } from "../controls/fields";
import { slideTheme } from "./FormatShapeDialog";

interface Props {
  readonly store: EditorStore;
  readonly onClose: () => void;
}

const presetById = (id: string): ChartPreset => chartPresets.find((p) => p.id === id) ?? chartPresets[0];

function TypePicker({
  store, choice, onChoose, preview,
}: {
  store: EditorStore;
  choice: TypeChoice;
  onChoose: (c: TypeChoice) => void;
  preview: (p: ChartPreset) => { chart: Chart; data: ChartRenderData | null };
}) {
  const { t } = useTranslation();
  const preset = presetById(choice.preset);
  const shown = useMemo(() => preview(preset), [preview, preset]);
  const options = useMemo(() => previewOptions(slideTheme(store.getState().pres, currentSlide(store)?.design)), [store]);
  return (
    <div className="flex gap-3">
      <div role="listbox" aria-label={t("dravo.chart.allCharts")} data-testid="chart-type-list" className="flex w-36 shrink-0 flex-col gap-0.5">
        {chartTypeGroups.map((g) => (
          <button
            key={g.id}
            type="button"
            role="option"
            aria-selected={g.id === choice.group}
            data-testid={`chart-group-${g.id}`}
            onClick={() => onChoose(chooseGroup(g.id))}
            className={`rounded px-2 py-1 text-left text-sm ${g.id === choice.group ? "bg-ui-focus text-white" : "hover:bg-ui-hover"}`}
          >
            {t(`dravo.${g.label}`)}
          </button>
        ))}
      </div>
      <div className="flex min-w-0 flex-col gap-2">
        <div role="group" aria-label={t("dravo.chart.chartType")} className="flex flex-wrap gap-1">
          {presetsOfGroup(choice.group).map((p) => (
            <button
              key={p.id}
              type="button"
              title={t(`dravo.${p.label}`)}
              aria-label={t(`dravo.${p.label}`)}
              aria-pressed={p.id === choice.preset}
              data-testid={`chart-preset-${p.id}`}
              onClick={() => onChoose({ group: choice.group, preset: p.id })}
              style={{ width: 64, height: 48, borderColor: p.id === choice.preset ? "#F97316" : undefined }}
              className="flex items-center justify-center overflow-hidden rounded border-2 border-ui-border bg-white"
            >
              <ChartTypeThumbnail preset={p} width={56} height={40} />
            </button>
          ))}
        </div>
        <p className="text-sm font-semibold" data-testid="chart-type-label">
          {t(`dravo.${preset.label}`)}
        </p>
        <div data-testid="chart-type-preview" style={{ width: 360, height: 220 }}>
          <ChartSvg chart={shown.chart} data={shown.data} width={360} height={220} options={options} />
        </div>
      </div>
    </div>
  );
}

export function InsertChartDialog({ store, onClose }: Props) {
  const { t } = useTranslation();
  const [choice, setChoice] = useState<TypeChoice>(INSERT_START);
  return (
    <DialogFrame open title={t("dravo.chart.insertTitle")} onClose={onClose} testId="insert-chart-dialog">
      <form
        onSubmit={(e) => {
          e.preventDefault();
          onClose();
          void insertChart(store, choice.preset);
        }}
      >
        <TypePicker store={store} choice={choice} onChoose={setChoice} preview={insertPreview} />
        <DialogButtons onCancel={onClose} />
      </form>
    </DialogFrame>
  );
}

export function ChartTypeDialog({ store, shape, onClose }: Props & { shape: ChartShape }) {
  const { t } = useTranslation();
  const [choice, setChoice] = useState<TypeChoice>(() => typeChoiceOf(shape.chart));
  const preview = useMemo(() => (p: ChartPreset) => changeTypePreview(shape, p), [shape]);
  return (
    <DialogFrame open title={t("dravo.chart.changeType")} onClose={onClose} testId="chart-type-dialog">
      <form
        onSubmit={(e) => {
          e.preventDefault();
          onClose();
          const preset = presetById(choice.preset);
          void updateChart(store, (chart) => applyChartPreset(chart, preset));
        }}
      >
        <TypePicker store={store} choice={choice} onChoose={setChoice} preview={preview} />
        <DialogButtons onCancel={onClose} />
      </form>
    </DialogFrame>
  );
}

const removeButton = "ml-1 rounded px-1 text-xs text-ui-muted hover:bg-ui-hover hover:text-ui-fg";

export function ChartDataDialog({ store, shape, onClose }: Props & { shape: ChartShape }) {
  const { t, language } = useTranslation();
  const [start] = useState<Grid>(() => gridOfData(language, shape.data));
  const [grid, setGrid] = useState<Grid>(start);
  const reading = useMemo(() => readGrid(language, grid), [language, grid]);
  const invalid = useMemo(() => new Set(reading.invalid), [reading]);
  const width = Math.max(1, ...grid.map((row) => row.length));
  return (
    <DialogFrame open title={t("dravo.chart.editDataTitle")} onClose={onClose} testId="edit-data-dialog">
      <form
        onSubmit={(e) => {
          e.preventDefault();
          if (!gridAcceptable(reading)) return;
          onClose();
          if (gridChanged(language, start, grid)) void setChartData(store, reading.data);
        }}
      >
        <div style={{ maxHeight: "50vh", maxWidth: "80vw" }} className="overflow-auto">
          <table data-testid="edit-data-grid" className="border-collapse text-sm">
            <thead>
              <tr>
                <th />
                {Array.from({ length: width }, (_, c) => (
                  <th key={c} className="bg-ui-hover px-1 font-normal">
                    {columnLetters(c)}
                    {c > 0 && (
                      <button type="button" className={removeButton} aria-label={t("dravo.chart.removeSeries", { n: c })} onClick={() => setGrid(removeColumn(grid, c))}>
                        ×
                      </button>
                    )}
                  </th>
                ))}
              </tr>
            </thead>
            <tbody>
              {grid.map((row, r) => (
                <tr key={r}>
                  <th className="bg-ui-hover px-1 text-right font-normal">
                    {r + 1}
                    {r > 0 && (
                      <button type="button" className={removeButton} aria-label={t("dravo.chart.removeCategory", { n: r })} onClick={() => setGrid(removeRow(grid, r))}>
                        ×
                      </button>
                    )}
                  </th>
                  {Array.from({ length: width }, (_, c) => {
                    const ref = cellRef(c, r);
                    const bad = invalid.has(ref);
                    return (
                      <td key={c} className="p-0">
                        <input
                          type="text"
                          aria-label={t("dravo.chart.cell", { ref })}
                          aria-invalid={bad || undefined}
                          data-cell={ref}
                          disabled={r === 0 && c === 0}
                          value={row[c] ?? ""}
                          onChange={(e) => setGrid(setCell(grid, r, c, e.currentTarget.value))}
                          style={{ width: 96, height: 24 }}
                          className={`border px-1 text-sm ${r > 0 && c > 0 ? "text-right" : ""} ${bad ? "border-red-600 bg-red-50 dark:bg-red-950" : "border-ui-border bg-ui-bg"}`}
                        />
                      </td>
                    );
                  })}
                </tr>
              ))}
            </tbody>
          </table>
        </div>
        <div className="mt-2 flex items-center gap-2">
          <button type="button" data-testid="chart-add-series" className="rounded border border-ui-border px-2 py-1 text-sm hover:bg-ui-hover" onClick={() => setGrid(addSeriesColumn(grid))}>
            {t("dravo.chart.addSeries")}
          </button>
          <button type="button" data-testid="chart-add-category" className="rounded border border-ui-border px-2 py-1 text-sm hover:bg-ui-hover" onClick={() => setGrid(addCategoryRow(grid))}>
            {t("dravo.chart.addCategory")}
          </button>
          <button
            type="button"
            data-testid="chart-switch-rowcol"
            // Switching reads the grid: a cell that is no number would be lost.
            disabled={invalid.size > 0}
            className="rounded border border-ui-border px-2 py-1 text-sm hover:bg-ui-hover disabled:opacity-40"
            onClick={() => setGrid(switchGridRowCol(language, grid))}
          >
            {t("dravo.chart.switchRowCol")}
          </button>
          <span className="ml-auto text-xs text-ui-muted">{t("dravo.chart.editDataHint")}</span>
        </div>
        <DialogButtons onCancel={onClose} okDisabled={!gridAcceptable(reading)} />
      </form>
    </DialogFrame>
  );
}

/** The chart dialog of a kind, or null (Change Chart Type and Chart Data need a selected chart). */
export function chartDialog(kind: string, store: EditorStore, key: number, onClose: () => void) {
  if (kind === "insertChart") return <InsertChartDialog key={key} store={store} onClose={onClose} />;
  const chart = selectedChart(store);
  if (!chart) return null;
  if (kind === "chartType") return <ChartTypeDialog key={key} store={store} shape={chart.chart} onClose={onClose} />;
  if (kind === "editData") return <ChartDataDialog key={key} store={store} shape={chart.chart} onClose={onClose} />;
  return null;
}
