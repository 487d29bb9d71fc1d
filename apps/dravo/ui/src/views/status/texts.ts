// The status bar's texts from the editor store's state: the slide position,
// the name, saved or modified, the revision, the reading warnings and the
// zoom.

import type { Translate, Translator } from "../../platform/i18n/translator";
import { formatNumber } from "../../platform/i18n/format";
import type { LanguageId } from "../../platform/i18n/languages";
import { warningText, type DocumentWarning } from "../../platform/i18n/warnings";
import type { Presentation } from "../../document/store/state";

export interface StatusInput {
  readonly pres: Presentation | null;
  readonly current: number | null;
  readonly revision: number;
  readonly dirty: boolean;
  readonly name: string | null;
  readonly warnings: readonly unknown[];
}

/** The slide position: "n of count" (with the hidden suffix), or the no-slides text. */
export function slideCountText(t: Translate, pres: Presentation | null, current: number | null): string {
  const slides = pres?.slides ?? [];
  if (slides.length === 0) return t("dravo.noSlides");
  const index = slides.findIndex((s) => s.id === current);
  const text = t("dravo.slideOf", { n: index + 1, count: slides.length });
  return index >= 0 && slides[index].hidden ? text + t("dravo.hiddenSuffix") : text;
}

export const docNameText = (t: Translate, name: string | null): string => name || t("doc.untitled");
export const dirtyText = (t: Translate, dirty: boolean): string => t(dirty ? "status.modified" : "status.saved");
export const revisionText = (revision: number): string => `rev ${Math.max(0, revision)}`;

/** A reading warning as the store keeps it: a text or a coded record. */
export function asWarning(w: unknown): DocumentWarning | string {
  if (typeof w === "string") return w;
  if (w !== null && typeof w === "object") {
    const r = w as Record<string, unknown>;
    return {
      code: typeof r.code === "string" ? r.code : "",
      params: r.params !== null && typeof r.params === "object" ? (r.params as Record<string, string>) : {},
      text: typeof r.text === "string" ? r.text : "",
      count: typeof r.count === "number" ? r.count : 1,
    };
  }
  return String(w);
}

/** The warnings item and its tooltip, or undefined without warnings. */
export function warningsText(translator: Translator, languageId: LanguageId, warnings: readonly unknown[]): { text: string; tooltip: string } | undefined {
  if (warnings.length === 0) return undefined;
  const texts = warnings.map((w) => warningText(translator, languageId, asWarning(w)));
  return {
    text: translator.translate(languageId, "status.warnings", { count: warnings.length, first: texts[0] }),
    tooltip: texts.join("\n"),
  };
}

/** The zoom item: the fit text, or the percentage in the interface language's numbers. */
export function zoomText(t: Translate, languageId: LanguageId, zoom: number | "fit"): string {
  if (zoom === "fit") return t("dravo.fitShort");
  return `${formatNumber(languageId, Math.round(zoom * 100))} %`;
}
