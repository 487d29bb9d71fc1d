// The font size box: what it shows for a size in hundredths of a point and
// what a commit of the typed text sends.

export const FONT_FAMILIES: readonly string[] = [
  "Arial", "Calibri", "Cambria", "Courier New", "Georgia", "Helvetica", "Times New Roman", "Verdana",
];
export const FONT_SIZE_SUGGESTIONS: readonly number[] = [8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36, 48, 72];

/** The size in points in its shortest decimal form, or "" when there is none. */
export function fontSizeText(size: number | null | undefined): string {
  if (size === null || size === undefined || !Number.isFinite(size)) return "";
  return String(size / 100);
}

/**
 * The size to send for typed text, in hundredths of a point; undefined when
 * the text is blank, not a finite number, out of 1…409, or the current size.
 */
export function commitFontSize(text: string, current: number | null | undefined): number | undefined {
  const trimmed = text.trim();
  if (trimmed === "") return undefined;
  const value = Number(trimmed);
  if (!Number.isFinite(value) || value < 1 || value > 409) return undefined;
  if (current !== null && current !== undefined && value * 100 === current) return undefined;
  return Math.round(value * 100);
}

/** The family box's options: the current font first when it is not one of the families. */
export function fontFamilyOptions(current: string | null | undefined): string[] {
  return current && !FONT_FAMILIES.includes(current) ? [current, ...FONT_FAMILIES] : [...FONT_FAMILIES];
}
