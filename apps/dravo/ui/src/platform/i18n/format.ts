// Numbers, dates, times and sizes as the interface language writes them,
// and the units and date formats that follow it.

import { language, type LanguageId } from "./languages";

export function formatNumber(id: LanguageId, value: number, options?: Intl.NumberFormatOptions): string {
  return new Intl.NumberFormat(language(id).tag, options).format(value);
}

export function formatDate(id: LanguageId, moment: Date | number, options?: Intl.DateTimeFormatOptions): string {
  return new Intl.DateTimeFormat(language(id).tag, options).format(moment);
}

function sameDay(a: Date, b: Date): boolean {
  return a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() && a.getDate() === b.getDate();
}

/** Hour and minute when the moment is today, else the day, the short month name and that time. */
export function formatShortTime(id: LanguageId, moment: Date | number, now: Date = new Date()): string {
  const m = new Date(moment);
  const time: Intl.DateTimeFormatOptions = { hour: "2-digit", minute: "2-digit" };
  return formatDate(id, m, sameDay(m, now) ? time : { day: "numeric", month: "short", ...time });
}

const SIZE_UNITS = ["KB", "MB", "GB", "TB"] as const;

/** A size in bytes: "512 B", "1.5 KB", "12 MB"; nothing for an unknown size. */
export function formatSize(id: LanguageId, bytes: number | null | undefined): string {
  if (bytes === null || bytes === undefined || !Number.isFinite(bytes) || bytes < 0) return "";
  if (bytes < 1024) return `${formatNumber(id, bytes)} B`;
  let value = bytes / 1024;
  let unit = 0;
  while (value >= 1024 && unit < SIZE_UNITS.length - 1) {
    value /= 1024;
    unit++;
  }
  const digits = value < 10 ? 1 : 0;
  return `${formatNumber(id, value, { maximumFractionDigits: digits })} ${SIZE_UNITS[unit]}`;
}

/** Rulers and typed lengths: inches for English, centimetres otherwise. */
export function lengthUnit(id: LanguageId): "in" | "cm" {
  return id.startsWith("en") ? "in" : "cm";
}

/** The formats of date fields on slides and of the date texts sent with a save. */
export function dateFieldLocale(id: LanguageId): "de-DE" | "en-US" {
  return id === "de" ? "de-DE" : "en-US";
}
