// The slide size dialogs: a custom size typed in centimetres, and the
// question a new size asks when slides hold shapes (maximize or ensure fit).

import { useId, useState } from "react";

import { CM_MAX, CM_MIN, customSize, sizeInCm } from "./design_rules";
import { formatNumber } from "../../platform/i18n/format";
import { useTranslation } from "../../platform/ui_language/react";
import type { SlideSize } from "../../platform/model/generated";
import type { EditorStore } from "../../document/store/editor_store";
import { applySlideSize, setSlideSize } from "../../document/store/ops/design";
import { DialogFrame } from "../controls/Dialog";
import type { DialogRenderers } from "./DialogHost";
import { DialogButtons } from "../controls/fields";

function CmInput({ label, value, onChange, testId }: { label: string; value: string; onChange: (text: string) => void; testId: string }) {
  const id = useId();
  return (
    <div className="flex items-center justify-between gap-2 py-0.5">
      <label htmlFor={id} className="text-sm">{label}</label>
      <span className="flex items-center gap-1">
        <input id={id} type="number" data-testid={testId} step={0.01} min={CM_MIN} max={CM_MAX} value={value}
          onChange={(e) => onChange(e.currentTarget.value)}
          className="h-7 w-24 rounded border border-ui-border bg-ui-bg px-1 text-right text-sm invalid:border-red-600 focus:border-ui-focus focus:outline-none" />
        <span className="w-6 text-xs text-ui-muted">cm</span>
      </span>
    </div>
  );
}

export function SlideSizeDialog({ store, onClose }: { store: EditorStore; onClose: () => void }) {
  const { t, language } = useTranslation();
  const [start] = useState(() => sizeInCm(store.getState().pres?.slideSize));
  const [width, setWidth] = useState(start.width.toFixed(2));
  const [height, setHeight] = useState(start.height.toFixed(2));
  const read = (text: string) => (text.trim() === "" ? Number.NaN : Number(text));
  const size = customSize(read(width), read(height));
  return (
    <DialogFrame open title={t("dravo.size.customTitle")} onClose={onClose} testId="dialog-slideSize">
      <form className="w-72 max-w-full" noValidate
        onSubmit={(e) => {
          e.preventDefault();
          if (!size) return;
          onClose();
          void setSlideSize(store, size);
        }}>
        <CmInput label={t("dravo.size.width")} value={width} onChange={setWidth} testId="slide-width" />
        <CmInput label={t("dravo.size.height")} value={height} onChange={setHeight} testId="slide-height" />
        <p className="mt-1 text-xs text-ui-muted">
          {t("dravo.size.hint", { min: formatNumber(language, CM_MIN), max: formatNumber(language, CM_MAX) })}
        </p>
        <DialogButtons onCancel={onClose} okDisabled={!size} />
      </form>
    </DialogFrame>
  );
}

export function SlideScaleDialog({ store, size, onClose }: { store: EditorStore; size: SlideSize; onClose: () => void }) {
  const { t } = useTranslation();
  const choice = (scale: "maximize" | "fit", label: string, hint: string) => (
    <button type="button" data-testid={`slide-scale-${scale}`} onClick={() => void applySlideSize(store, size, scale)}
      className="flex w-40 flex-col items-center gap-1 rounded border border-ui-border p-3 text-center hover:bg-ui-hover">
      <span className="text-sm font-semibold">{label}</span>
      <span className="text-xs text-ui-muted">{hint}</span>
    </button>
  );
  return (
    <DialogFrame open title={t("dravo.size.scaleTitle")} onClose={onClose} testId="dialog-slideScale">
      <div className="w-[22rem] max-w-full">
        <p className="mb-3 text-sm">{t("dravo.size.scaleQuestion")}</p>
        <div className="flex justify-center gap-3">
          {choice("maximize", t("dravo.size.maximize"), t("dravo.size.maximizeHint"))}
          {choice("fit", t("dravo.size.ensureFit"), t("dravo.size.ensureFitHint"))}
        </div>
        <div className="mt-4 flex justify-end">
          <button type="button" data-testid="dialog-cancel" className="rounded border border-ui-border px-3 py-1 text-sm hover:bg-ui-hover" onClick={onClose}>
            {t("common.cancel")}
          </button>
        </div>
      </div>
    </DialogFrame>
  );
}

/** The dialog host's renderers of the slide size kinds. */
export function slideSizeRenderers(store: EditorStore): Pick<DialogRenderers, "slideSize" | "slideScale"> {
  return {
    slideSize: (_dialog, close) => <SlideSizeDialog store={store} onClose={close} />,
    slideScale: (dialog, close) => <SlideScaleDialog store={store} size={dialog.size} onClose={close} />,
  };
}
