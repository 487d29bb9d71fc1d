// The table dialogs: Insert Table, Split Cells and Cell Text Layout.

import { useState } from "react";

import { lengthUnit } from "../../platform/i18n/format";
import { useTranslation } from "../../platform/ui_language/react";
import type { EditorStore } from "../../document/store/editor_store";
import { cellRange, insertTable, selectedTable, setCellProps, splitCellGrid } from "../../document/store/ops/tables";
import { anchorOf } from "../../document/store/table_cells";
import { DialogFrame } from "../controls/Dialog";
import { DialogButtons, LabelledSelect, NumberInput } from "../controls/fields";
import {
  cellLayoutOf, cellLayoutPatch, dialogCount, layoutChangesCells, MAX_INSERT_COUNT, MAX_SPLIT_COUNT, spansOf, splitAllowed,
  splitInitial, type CellLayoutValues,
} from "./rules";
import { ANCHOR_CHOICES, cellsOfRange, EMU_PER_UNIT, TEXT_DIRECTIONS } from "./format_rules";
import { DEFAULT_INSETS } from "../../document/store/ops/text";

interface Props {
  readonly store: EditorStore;
  readonly onClose: () => void;
}

export function InsertTableDialog({ store, onClose }: Props) {
  const { t } = useTranslation();
  const [cols, setCols] = useState(5);
  const [rows, setRows] = useState(2);
  return (
    <DialogFrame open title={t("dravo.table.insertTitle")} onClose={onClose} testId="dialog-insertTable">
      <form
        className="w-64 max-w-full"
        onSubmit={(e) => {
          e.preventDefault();
          onClose();
          void insertTable(store, dialogCount(rows, MAX_INSERT_COUNT), dialogCount(cols, MAX_INSERT_COUNT));
        }}
      >
        <NumberInput label={t("dravo.table.cols")} value={cols} onChange={setCols} step={1} min={1} testId="table-cols" />
        <NumberInput label={t("dravo.table.rows")} value={rows} onChange={setRows} step={1} min={1} testId="table-rows" />
        <DialogButtons onCancel={onClose} />
      </form>
    </DialogFrame>
  );
}

/** The cell covering the range's top-left corner (a merged cell when that corner is covered), when a table is selected. */
function topLeftCell(store: EditorStore) {
  const table = selectedTable(store);
  const range = cellRange(store);
  if (!table || !range) return null;
  const at = anchorOf(table.table, range.r0, range.c0);
  return table.table.cells[at.row]?.[at.col] ?? null;
}

export function SplitCellsDialog({ store, onClose }: Props) {
  const { t } = useTranslation();
  const [spans] = useState(() => spansOf(topLeftCell(store)));
  const [initial] = useState(() => splitInitial(spans));
  const [cols, setCols] = useState(initial.cols);
  const [rows, setRows] = useState(initial.rows);
  const r = dialogCount(rows, MAX_SPLIT_COUNT);
  const c = dialogCount(cols, MAX_SPLIT_COUNT);
  const allowed = splitAllowed(spans, r, c);
  return (
    <DialogFrame open title={t("dravo.table.splitTitle")} onClose={onClose} testId="dialog-splitCells">
      <form
        className="w-64 max-w-full"
        onSubmit={(e) => {
          e.preventDefault();
          if (!allowed) return;
          onClose();
          void splitCellGrid(store, r, c);
        }}
      >
        <NumberInput label={t("dravo.table.cols")} value={cols} onChange={setCols} step={1} min={1} testId="split-cols" />
        <NumberInput label={t("dravo.table.rows")} value={rows} onChange={setRows} step={1} min={1} testId="split-rows" />
        {!allowed && (
          <p role="note" data-testid="split-invalid" className="mt-2 text-sm text-red-700 dark:text-red-400">
            {t("dravo.table.splitInvalid")}
          </p>
        )}
        <DialogButtons onCancel={onClose} okDisabled={!allowed} />
      </form>
    </DialogFrame>
  );
}

const MARGINS = ["left", "right", "top", "bottom"] as const;

export function CellLayoutDialog({ store, onClose }: Props) {
  const { t, language } = useTranslation();
  const unit = lengthUnit(language);
  const emu = EMU_PER_UNIT[unit];
  const [shown] = useState(() => {
    const cell = topLeftCell(store);
    return { values: cellLayoutOf(cell, emu), insets: cell?.text?.props?.insets ?? DEFAULT_INSETS };
  });
  const [values, setValues] = useState<CellLayoutValues>(shown.values);
  const ready = selectedTable(store) !== null && cellRange(store) !== null;
  const marginLabel: Record<(typeof MARGINS)[number], string> = {
    left: t("dravo.fmtPane.left"),
    right: t("dravo.fmtPane.right"),
    top: t("dravo.fmtPane.top"),
    bottom: t("dravo.fmtPane.bottom"),
  };
  return (
    <DialogFrame open title={t("dravo.cellLayout.title")} onClose={onClose} testId="dialog-cellLayout">
      <form
        className="w-72 max-w-full"
        onSubmit={(e) => {
          e.preventDefault();
          const table = selectedTable(store);
          const range = cellRange(store);
          if (!table || !range) return;
          onClose();
          const patch = cellLayoutPatch(values, emu, shown);
          // Cells that have the layout already need nothing.
          if (layoutChangesCells(cellsOfRange(table.table, range), patch)) void setCellProps(store, patch);
        }}
      >
        <LabelledSelect
          label={t("dravo.fmtPane.valign")}
          value={values.anchor}
          options={ANCHOR_CHOICES.map(([a, key]) => [a, t(key)] as const)}
          onChange={(anchor) => setValues({ ...values, anchor })}
          testId="cell-layout-anchor"
        />
        <LabelledSelect
          label={t("dravo.fmtPane.direction")}
          value={values.vert}
          options={TEXT_DIRECTIONS.map((v) => [v, t(`dravo.fmtPane.dir.${v}`)] as const)}
          onChange={(vert) => setValues({ ...values, vert })}
          testId="cell-layout-direction"
        />
        <h3 className="mt-2 text-sm font-semibold">{t("dravo.cellLayout.margins")}</h3>
        {MARGINS.map((side) => (
          <NumberInput
            key={side}
            label={`${marginLabel[side]} (${unit})`}
            value={values.margins[side]}
            onChange={(v) => setValues({ ...values, margins: { ...values.margins, [side]: v } })}
            step={0.01}
            min={0}
            testId={`cell-layout-${side}`}
          />
        ))}
        <DialogButtons onCancel={onClose} okDisabled={!ready} />
      </form>
    </DialogFrame>
  );
}
