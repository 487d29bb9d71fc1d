// The format pane's one number field: label, an 80 × 32 px input and a
// suffix; it commits on Enter or when it loses focus.

import { useEffect, useId, useState } from "react";

import { useTranslation } from "../../../platform/ui_language/react";
import { commitFieldText, fieldText, type NumberFieldLimits } from "../../../platform/i18n/number_field";
import { commitOnBlurOrEnter } from "../../controls/commit_field";

export interface NumberFieldProps {
  readonly label: string;
  /** The field's value; null shows a blank field. */
  readonly value: number | null;
  readonly limits?: NumberFieldLimits;
  readonly suffix?: string;
  readonly testId?: string;
  readonly onCommit: (value: number) => void;
}

export function NumberField({ label, value, limits = {}, suffix, testId, onCommit }: NumberFieldProps) {
  const { language } = useTranslation();
  const id = useId();
  const shown = fieldText(language, value, limits.decimals ?? 2);
  const [text, setText] = useState(shown);
  // A value changed from outside (selection, document, language) shows.
  useEffect(() => setText(shown), [shown]);
  const commit = (typed: string) => {
    const v = commitFieldText(language, limits, value, typed);
    setText(shown);
    if (v !== null) onCommit(v);
  };
  return (
    <div className="flex items-center justify-between gap-2 py-0.5">
      <label htmlFor={id} className="text-sm">
        {label}
      </label>
      <span className="flex items-center gap-1">
        <input
          id={id}
          type="text"
          inputMode="decimal"
          autoComplete="off"
          data-testid={testId}
          value={text}
          onChange={(e) => setText(e.currentTarget.value)}
          {...commitOnBlurOrEnter(commit)}
          className="h-8 w-20 rounded border border-ui-border bg-ui-bg px-1 text-right text-sm focus:border-ui-focus focus:outline-none"
        />
        {suffix !== undefined && <span className="w-5 text-xs text-ui-muted">{suffix}</span>}
      </span>
    </div>
  );
}
