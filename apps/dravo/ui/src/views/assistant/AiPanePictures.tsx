// The assistant pane's pictures for the next question: a button for each
// source, the failure of the last one tried, and the pictures waiting with
// a button that takes each away.
import type { Picture } from "../../platform/assistant/store/ai_store";
import { useTranslation } from "../../platform/ui_language/react";
import { Icon } from "../controls/icons";
import type { AttachSource } from "./pane_types";

/** The look of the pane's small round buttons. */
export const chip = "rounded-full border border-ui-border px-2.5 py-0.5 text-xs disabled:opacity-50 aria-pressed:bg-ui-active";

export interface PanePicturesProps {
  readonly sources: readonly AttachSource[];
  readonly attachments: readonly Picture[];
  /** No source can be used now (the pane is not ready, a request runs, a picture is being prepared). */
  readonly disabled: boolean;
  /** Why the model takes no pictures, or null when it does. */
  readonly noVision: string | null;
  readonly error: string | null;
  readonly onAttach: (source: AttachSource) => void;
  readonly onDetach: (index: number) => void;
}

export function PanePictures({ sources, attachments, disabled, noVision, error, onAttach, onDetach }: PanePicturesProps) {
  const { t } = useTranslation();
  return (
    <div className="flex flex-col gap-1">
      <div className="flex flex-wrap gap-1">
        {sources.map((s) => {
          const reason = noVision ?? s.unavailable?.() ?? null;
          return (
            <button key={s.label} type="button" className={chip} disabled={disabled || reason !== null} title={reason ?? s.label} onClick={() => onAttach(s)}>
              <Icon name="image" width={14} height={14} className="mr-1 inline" />
              {s.label}
            </button>
          );
        })}
      </div>
      {error && <p role="alert" className="text-xs text-red-600">{error}</p>}
      {attachments.length > 0 && (
        <ul aria-label={t("ai.pane.attached")} className="flex flex-col gap-1">
          {attachments.map((p, i) => (
            <li key={`${i}-${p.label}`} className="flex items-center gap-2 text-xs">
              <img alt="" src={`data:${p.mediaType};base64,${p.data}`} className="h-8 w-8 object-cover" />
              <span className="flex-1 truncate">{p.label}</span>
              <span className="text-ui-muted">{`${p.width}×${p.height}`}</span>
              <button type="button" aria-label={t("ai.pane.detach", { name: p.label })} onClick={() => onDetach(i)}>×</button>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
