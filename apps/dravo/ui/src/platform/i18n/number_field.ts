// The format pane's number field: the text it shows for a value and what a
// commit of the typed text does. An editable field shows no digit grouping,
// so what it shows reads back as the same number; the interface language's
// decimal mark (and ".") is read as the decimal point; a text left as it
// was shown commits nothing.

import { formatNumber } from "./format";
import { language, type LanguageId } from "./languages";

export interface NumberFieldLimits {
  /** Decimals shown at most; 2 unless stated. */
  readonly decimals?: number;
  readonly min?: number;
  readonly max?: number;
}

const EPSILON = 0.000000001;

/** The decimal mark the language writes. */
export function decimalMark(id: LanguageId): string {
  const parts = new Intl.NumberFormat(language(id).tag).formatToParts(1.5);
  return parts.find((p) => p.type === "decimal")?.value ?? ".";
}

/** The field's text for a value: empty when blank, else without grouping and forced decimals. */
export function fieldText(id: LanguageId, value: number | null | undefined, decimals = 2): string {
  if (value === null || value === undefined || !Number.isFinite(value)) return "";
  // Negative zero would show as "-0".
  const text = formatNumber(id, value, { maximumFractionDigits: decimals, useGrouping: false });
  return /^[-\u2212]0$/.test(text) ? "0" : text;
}

/**
 * A typed number, or null when the text is empty or not one number: white
 * space is dropped, the language's decimal mark or "." is the decimal
 * point (one at most), a leading minus may be the typographic one. No
 * exponents, no grouping, nothing else.
 */
export function readFieldNumber(id: LanguageId, text: string): number | null {
  const mark = decimalMark(id);
  let s = text.replace(/\s+/g, "").replace(/^\u2212/, "-");
  if (mark !== ".") s = s.split(mark).join(".");
  if (!/^[-+]?(\d+\.?\d*|\.\d+)$/.test(s)) return null;
  const v = Number(s);
  return Number.isFinite(v) ? v : null;
}

/**
 * What committing `typed` sends: the clamped number, or null for nothing
 * (then the field shows `fieldText` of its value again). `shown` is the
 * field's value (null when blank).
 */
export function commitFieldText(id: LanguageId, limits: NumberFieldLimits, shown: number | null, typed: string): number | null {
  if (typed.trim() === fieldText(id, shown, limits.decimals ?? 2)) return null;
  const read = readFieldNumber(id, typed);
  if (read === null) return null;
  const v = Math.min(limits.max ?? Infinity, Math.max(limits.min ?? -Infinity, read));
  if (shown === null) return v;
  return Math.abs(v - shown) > EPSILON ? v : null;
}
