// What the small dialogs are built of: the plain number input, a labelled
// row, and the Cancel / OK row that ends each form.

import { useEffect, useId, useState, type ReactNode } from "react";

import { useTranslation } from "../../platform/ui_language/react";

export interface NumberInputProps {
  readonly label: string;
  readonly value: number;
  readonly onChange: (value: number) => void;
  readonly step?: number;
  readonly min?: number;
  readonly testId?: string;
  /** Width in pixels; 96 unless stated. */
  readonly width?: number;
}

/**
 * A number input that shows the value (0 when it is none), takes each
 * typed value at once when it is a number, and carries the step and
 * minimum so the form refuses a value below the minimum or off the step.
 */
export function NumberInput({ label, value, onChange, step, min, testId, width = 96 }: NumberInputProps) {
  const id = useId();
  const shown = Number.isFinite(value) ? String(value) : "0";
  const [text, setText] = useState(shown);
  useEffect(() => {
    // An outside change shows; the text being typed for the same value stays.
    setText((now) => (Number(now) === value && now.trim() !== "" ? now : shown));
  }, [value, shown]);
  return (
    <div className="flex items-center justify-between gap-2 py-0.5">
      <label htmlFor={id} className="text-sm">
        {label}
      </label>
      <input
        id={id}
        type="number"
        data-testid={testId}
        step={step ?? "any"}
        min={min}
        value={text}
        style={{ width }}
        className="h-7 rounded border border-ui-border bg-ui-bg px-1 text-right text-sm invalid:border-red-600 focus:border-ui-focus focus:outline-none"
        onChange={(e) => {
          setText(e.currentTarget.value);
          const n = e.currentTarget.valueAsNumber;
          if (Number.isFinite(n)) onChange(n);
        }}
      />
    </div>
  );
}

// The value of a drop-down's "—" entry.
const MIXED = "";

/** A labelled drop-down; without a value (items that differ) it shows an extra "—" entry until one is chosen. */
export function LabelledSelect<T extends string>({
  label, value, options, onChange, testId, selectClassName = "h-7",
}: {
  label: string;
  value: T | undefined;
  options: readonly (readonly [T, string])[];
  onChange: (value: T) => void;
  testId?: string;
  selectClassName?: string;
}) {
  const id = useId();
  return (
    <div className="flex items-center justify-between gap-2 py-0.5">
      <label htmlFor={id} className="text-sm">
        {label}
      </label>
      <select
        id={id}
        data-testid={testId}
        value={value ?? MIXED}
        onChange={(e) => e.currentTarget.value !== MIXED && onChange(e.currentTarget.value as T)}
        className={`${selectClassName} rounded border border-ui-border bg-ui-bg px-1 text-sm`}
      >
        {value === undefined && <option value={MIXED}>—</option>}
        {options.map(([v, text]) => (
          <option key={v} value={v}>
            {text}
          </option>
        ))}
      </select>
    </div>
  );
}

export function Group({ title, children }: { title: string; children: ReactNode }) {
  return (
    <fieldset className="mb-3 border-t border-ui-border pt-2">
      <legend className="pr-2 text-sm font-semibold">{title}</legend>
      {children}
    </fieldset>
  );
}

/** Cancel and the form's submit button. */
export function DialogButtons({ onCancel, okLabel, okDisabled }: { onCancel: () => void; okLabel?: string; okDisabled?: boolean }) {
  const { t } = useTranslation();
  return (
    <div className="mt-4 flex justify-end gap-2">
      <button type="button" data-testid="dialog-cancel" className="rounded border border-ui-border px-3 py-1 text-sm hover:bg-ui-hover" onClick={onCancel}>
        {t("common.cancel")}
      </button>
      <button
        type="submit"
        data-testid="dialog-ok"
        disabled={okDisabled}
        className="rounded bg-ui-focus px-3 py-1 text-sm text-white hover:opacity-90 disabled:opacity-40"
      >
        {okLabel ?? t("common.ok")}
      </button>
    </div>
  );
}
