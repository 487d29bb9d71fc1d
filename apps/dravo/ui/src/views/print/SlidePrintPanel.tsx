// The print page of a presentation's File view: the print panel over the
// window's print service and the editor's document.

import { useMemo } from "react";

import { useEditorState } from "../../document/react";
import { capabilitiesOf } from "../../platform/host/types";
import { useTranslation } from "../../platform/ui_language/react";
import type { EditorStore } from "../../document/store/editor_store";
import type { PrintJob } from "../../document/print/job";
import { selectSlides } from "../../document/print/options";
import { PrintPanel } from "./PrintPanel";
import type { SlidePrintService } from "../../document/print/print_service";
import { SlidePrintSettings } from "./SlidePrintSettings";
import { useSubscribed } from "../../platform/subscription/use_subscribed";

export function SlidePrintPanel({ service, store }: { service: SlidePrintService; store: EditorStore }) {
  const { t } = useTranslation();
  const state = useEditorState(store);
  const options = useSubscribed(service, () => service.options);
  const pres = state.pres;
  const problem = useMemo(() => {
    if (!pres) return null;
    if (pres.slides.length === 0) return t("dravo.print.noSlides");
    const selected = selectSlides(pres, options, t);
    return "error" in selected ? selected.error : null;
  }, [pres, options, t]);
  const inputs = useMemo(() => [options, pres, state.mediaVersion], [options, pres, state.mediaVersion]);
  return (
    <PrintPanel
      canExportPdf={capabilitiesOf(service.host).pdf}
      rangeLabel={t("dravo.print.slides")}
      range={options.range}
      onRange={(range) => service.setOptions({ range })}
      settings={<SlidePrintSettings options={options} sections={pres?.sections ?? []} onChange={(p) => service.setOptions(p)} />}
      inputs={inputs}
      build={() => service.buildJob(options)}
      problem={problem}
      onAction={(action, job: PrintJob) => service.run(action, job)}
    />
  );
}
