// Format Shape: fill and line, the text box's alignment and margins and,
// for one shape, its size, rotation and position, in centimetres and
// points whatever the interface language. OK sends what changed as one
// step; nothing when nothing changed.

import { useId, useState } from "react";

import { useTranslation } from "../../platform/ui_language/react";
import type { Color, LineDash, TextAnchor, Theme } from "../../platform/model/generated";
import { drawingColour, paletteOf } from "../../render/scene/colour";
import type { EditorStore } from "../../document/store/editor_store";
import { currentSlide, selectedShapes, textBodyOf } from "../../document/store/ops/context";
import { applyFormat, formatValuesOf, type FormatMargins, type FormatValues } from "../../document/store/ops/format";
import type { Presentation } from "../../document/store/state";
import { DialogFrame } from "../controls/Dialog";
import { DialogButtons, Group, LabelledSelect, NumberInput } from "../controls/fields";

/** The swatch shown when a row has no colour to resolve. */
export const DEFAULT_SWATCH = "4472C4";

/** The theme the current slide draws with. */
export function slideTheme(pres: Presentation | null, design: number | null | undefined): Theme | null {
  if (!pres) return null;
  const d = pres.designs?.find((x) => x.id === design) ?? pres.designs?.[0];
  return d?.theme ?? pres.theme ?? null;
}

/** A colour row: the "No …" check box and the colour input, disabled while none is chosen. */
function ColorRow({
  label, noneLabel, value, theme, onChange, testId,
}: {
  label: string;
  noneLabel: string;
  value: Color | null;
  theme: Theme | null;
  onChange: (c: Color | null) => void;
  testId: string;
}) {
  const { t } = useTranslation();
  const id = useId();
  // The colour a row comes back to when "No …" is unchecked.
  const [last, setLast] = useState<Color | null>(value);
  const swatch = (drawingColour(value ?? last, paletteOf(theme)) ?? `#${DEFAULT_SWATCH}`).toLowerCase();
  return (
    <div className="flex items-center justify-between gap-2 py-0.5">
      <span className="text-sm">{label}</span>
      <span className="flex items-center gap-2">
        <label htmlFor={id} className="flex items-center gap-1 text-sm">
          <input
            id={id}
            type="checkbox"
            data-testid={`${testId}-none`}
            checked={value === null}
            onChange={(e) => {
              if (e.currentTarget.checked) onChange(null);
              else onChange(last ?? { kind: "rgb", value: swatch.slice(1).toUpperCase() });
            }}
          />
          {noneLabel}
        </label>
        <input
          type="color"
          data-testid={`${testId}-color`}
          aria-label={t("dravo.fmt.colorOf", { label })}
          disabled={value === null}
          value={swatch}
          onChange={(e) => {
            const picked: Color = { kind: "rgb", value: e.currentTarget.value.slice(1).toUpperCase() };
            setLast(picked);
            onChange(picked);
          }}
          className="h-7 w-10 disabled:opacity-40"
        />
      </span>
    </div>
  );
}

export function FormatShapeDialog({ store, onClose }: { store: EditorStore; onClose: () => void }) {
  const { t } = useTranslation();
  const [selection] = useState(() => selectedShapes(store));
  const [initial] = useState<FormatValues | null>(() => (selection[0] ? formatValuesOf(selection[0]) : null));
  const [values, setValues] = useState<FormatValues | null>(initial);
  if (!initial || !values) return null;
  const set = (patch: Partial<FormatValues>) => setValues({ ...values, ...patch });
  const setMargin = (side: keyof FormatMargins, v: number) => set({ margins: { ...values.margins, [side]: v } });
  const theme = slideTheme(store.getState().pres, currentSlide(store)?.design);
  const hasText = selection.some((s) => textBodyOf(s) !== null);
  const single = selection.length === 1;
  const dashes: readonly (readonly [LineDash, string])[] = [
    ["solid", t("dravo.fmt.solid")],
    ["dash", t("dravo.fmt.dashed")],
    ["dot", t("dravo.fmt.dot")],
  ];
  const anchors: readonly (readonly [TextAnchor, string])[] = [
    ["top", t("dravo.fmt.top")],
    ["middle", t("dravo.fmt.middle")],
    ["bottom", t("dravo.fmt.bottom")],
  ];
  return (
    <DialogFrame open title={t("dravo.fmt.title")} onClose={onClose} testId="dialog-format">
      <form
        className="w-96 max-w-full"
        onSubmit={(e) => {
          e.preventDefault();
          onClose();
          void applyFormat(store, initial, values);
        }}
      >
        <Group title={t("dravo.fmt.fillLine")}>
          <ColorRow label={t("dravo.fmt.fill")} noneLabel={t("dravo.fmt.noFill")} value={values.fill} theme={theme} onChange={(fill) => set({ fill })} testId="fmt-fill" />
          <ColorRow label={t("dravo.fmt.line")} noneLabel={t("dravo.fmt.noLine")} value={values.line} theme={theme} onChange={(line) => set({ line })} testId="fmt-line" />
          <NumberInput label={t("dravo.fmt.lineWidth")} value={values.lineWidth} onChange={(lineWidth) => set({ lineWidth })} step={0.25} min={0} testId="fmt-line-width" />
          <LabelledSelect label={t("dravo.fmt.dash")} value={values.dash} options={dashes} onChange={(dash) => set({ dash })} testId="fmt-dash" />
        </Group>
        {hasText && (
          <Group title={t("dravo.fmt.textBox")}>
            <LabelledSelect label={t("dravo.fmt.vAlign")} value={values.anchor} options={anchors} onChange={(anchor) => set({ anchor })} testId="fmt-valign" />
            <NumberInput label={t("dravo.fmt.margin.left")} value={values.margins.left} onChange={(v) => setMargin("left", v)} step={0.01} min={0} testId="fmt-margin-left" />
            <NumberInput label={t("dravo.fmt.margin.right")} value={values.margins.right} onChange={(v) => setMargin("right", v)} step={0.01} min={0} testId="fmt-margin-right" />
            <NumberInput label={t("dravo.fmt.margin.top")} value={values.margins.top} onChange={(v) => setMargin("top", v)} step={0.01} min={0} testId="fmt-margin-top" />
            <NumberInput label={t("dravo.fmt.margin.bottom")} value={values.margins.bottom} onChange={(v) => setMargin("bottom", v)} step={0.01} min={0} testId="fmt-margin-bottom" />
          </Group>
        )}
        {single && (
          <Group title={t("dravo.fmt.sizePos")}>
            <NumberInput label={t("dravo.fmt.height")} value={values.h} onChange={(h) => set({ h })} step={0.01} min={0} testId="fmt-dlg-height" />
            <NumberInput label={t("dravo.fmt.width")} value={values.w} onChange={(w) => set({ w })} step={0.01} min={0} testId="fmt-dlg-width" />
            <NumberInput label={t("dravo.fmt.rotation")} value={values.rotation} onChange={(rotation) => set({ rotation })} step={1} testId="fmt-dlg-rotation" />
            <NumberInput label={t("dravo.fmt.x")} value={values.x} onChange={(x) => set({ x })} step={0.01} testId="fmt-dlg-x" />
            <NumberInput label={t("dravo.fmt.y")} value={values.y} onChange={(y) => set({ y })} step={0.01} testId="fmt-dlg-y" />
          </Group>
        )}
        <DialogButtons onCancel={onClose} />
      </form>
    </DialogFrame>
  );
}
