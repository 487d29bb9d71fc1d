// The presentation's print settings: layout, section and hidden slides;
// orientation, paper, frame, fitting and scale.

import { useEffect, useState } from "react";

import { useTranslation } from "../../platform/ui_language/react";
import type { Section } from "../../platform/model/generated";
import { ORIENTATIONS, PAPER_NAMES, PRINT_LAYOUTS, type PrintOptions } from "../../document/print/options";

export interface SlidePrintSettingsProps {
  readonly options: PrintOptions;
  readonly sections: readonly Section[];
  readonly onChange: (patch: Partial<PrintOptions>) => void;
}

const field = "rounded border border-ui-border bg-ui-bg px-2 py-1";

/** A scale field value taken: a whole or decimal percent from 10 to 200. */
export function scaleOf(text: string): number | null {
  if (!/^\s*\d+(\.\d+)?\s*$/.test(text)) return null;
  const n = Number(text);
  return n >= 10 && n <= 200 ? n : null;
}

export function SlidePrintSettings({ options, sections, onChange }: SlidePrintSettingsProps) {
  const { t } = useTranslation();
  const [scaleText, setScaleText] = useState(String(options.scale));
  useEffect(() => setScaleText(String(options.scale)), [options.scale]);
  const check = (key: "hidden" | "frame" | "fit", label: string) => (
    <label className="flex items-center gap-2">
      <input type="checkbox" data-testid={`print-${key}`} checked={options[key]} onChange={(e) => onChange({ [key]: e.target.checked })} />
      {label}
    </label>
  );
  return (
    <>
      <fieldset className="flex flex-col gap-2">
        <legend className="font-semibold">{t("print.settings")}</legend>
        <label className="flex flex-col gap-1">
          {t("dravo.print.layout")}
          <select data-testid="print-layout" className={field} value={options.layout}
            onChange={(e) => onChange({ layout: e.target.value as PrintOptions["layout"] })}>
            {PRINT_LAYOUTS.map((l) => <option key={l} value={l}>{t(`dravo.print.layout.${l}`)}</option>)}
          </select>
        </label>
        {sections.length > 0 && (
          <label className="flex flex-col gap-1">
            {t("dravo.print.section")}
            <select data-testid="print-section" className={field} value={options.section === undefined ? "" : String(options.section)}
              onChange={(e) => onChange({ section: e.target.value === "" ? undefined : Number(e.target.value) })}>
              <option value="">{t("dravo.print.allSections")}</option>
              {sections.map((s, i) => <option key={i} value={String(i)}>{s.name}</option>)}
            </select>
          </label>
        )}
        {check("hidden", t("dravo.print.hidden"))}
      </fieldset>
      <fieldset className="flex flex-col gap-2">
        <legend className="font-semibold">{t("print.layoutGroup")}</legend>
        <label className="flex flex-col gap-1">
          {t("print.orientation")}
          <select data-testid="print-orientation" className={field} value={options.orientation}
            onChange={(e) => onChange({ orientation: e.target.value as PrintOptions["orientation"] })}>
            {ORIENTATIONS.map((o) => <option key={o} value={o}>{t(`print.orientation.${o}`)}</option>)}
          </select>
        </label>
        <label className="flex flex-col gap-1">
          {t("print.paperSize")}
          <select data-testid="print-paper" className={field} value={options.paper}
            onChange={(e) => onChange({ paper: e.target.value as PrintOptions["paper"] })}>
            {PAPER_NAMES.map((p) => <option key={p} value={p}>{p === "slide" ? t("dravo.print.slideSize") : t(`print.paper.${p}`)}</option>)}
          </select>
        </label>
        {check("frame", t("dravo.print.frame"))}
        {check("fit", t("dravo.print.fit"))}
        {!options.fit && (
          <label className="flex items-center gap-2">
            {t("print.scale")}
            <input type="number" data-testid="print-scale" min={10} max={200} className={`${field} w-20`} value={scaleText}
              onChange={(e) => {
                setScaleText(e.target.value);
                const n = scaleOf(e.target.value);
                if (n !== null) onChange({ scale: n });
              }} />
            {t("print.percent")}
          </label>
        )}
      </fieldset>
    </>
  );
}
