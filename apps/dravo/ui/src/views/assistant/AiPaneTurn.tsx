// One turn of the assistant's conversation in its pane: the question, the
// pictures sent, the thinking, the answer or its preview, the outcome, the
// apply and copy buttons, the model and the turn's tokens.
import { useState } from "react";

import type { AiStore, Turn } from "../../platform/assistant/store/ai_store";
import { formatNumber } from "../../platform/i18n/format";
import { useTranslation } from "../../platform/ui_language/react";
import type { PaneAction } from "./pane_types";

export function TurnView({ turn, action, store, copy }: { turn: Turn; action: PaneAction | undefined; store: AiStore; copy: (text: string) => Promise<void> }) {
  const { t, language } = useTranslation();
  const [copied, setCopied] = useState(false);
  const num = (n: number) => formatNumber(language, n);
  const structured = !!action?.tool;
  const u = turn.usage;
  return (
    <li data-testid="ai-turn" data-status={turn.status} className="flex flex-col gap-1.5 border-b border-ui-border py-2">
      <div>
        <div className="text-xs font-bold">{turn.prompt}</div>
        {turn.contextLabel && <div className="text-[11px] text-ui-muted">{turn.contextLabel}</div>}
      </div>
      {turn.images && turn.images.length > 0 && <div className="text-[11px]">{t("ai.pane.sentPictures", { list: turn.images.join(", ") })}</div>}
      {turn.thinking && (
        <details className="text-[11px]">
          <summary>{t("ai.pane.thinking")}</summary>
          <div className="max-h-40 overflow-y-auto whitespace-pre-wrap">{turn.thinking}</div>
        </details>
      )}
      {turn.status === "done" && structured && action?.preview ? (
        action.preview(turn.value)
      ) : turn.text !== "" || turn.status === "streaming" ? (
        <div data-testid="ai-answer" className="whitespace-pre-wrap break-words rounded bg-ui-bg p-1.5 text-sm">
          {structured && turn.status === "streaming" ? t("ai.pane.working") : turn.text || "…"}
        </div>
      ) : null}
      {turn.status === "stopped" && <div className="text-xs">{t("ai.pane.stopped")}</div>}
      {turn.status === "error" && turn.error && (
        <div role="alert" className="text-xs text-red-600">
          {turn.error}
          {turn.errorDetail && (
            <details>
              <summary>{t("ai.pane.errorDetails")}</summary>
              <div className="max-h-32 overflow-y-auto">{turn.errorDetail}</div>
            </details>
          )}
        </div>
      )}
      {turn.applied && <div role="status" className="text-xs text-green-700">{turn.applied}</div>}
      {turn.status === "done" && (
        <div className="flex flex-wrap gap-1">
          {(action?.apply ?? []).map((entry, i) => (
            <button
              key={entry.label}
              type="button"
              className={`h-7 rounded px-2 text-xs ${i === 0 ? "bg-ui-focus text-white hover:opacity-90" : "border border-ui-border"}`}
              onClick={() => action && void store.apply(action, turn.id, i)}
            >
              {entry.label}
            </button>
          ))}
          {!structured && (
            <button
              type="button"
              className="h-7 rounded border border-ui-border px-2 text-xs"
              onClick={() =>
                void copy(turn.text).then(
                  () => setCopied(true),
                  () => undefined,
                )
              }
            >
              {copied ? t("ai.pane.copied") : t("ai.pane.copy")}
            </button>
          )}
        </div>
      )}
      {turn.document && <div className="text-[11px] text-ui-muted">{t(`ai.pane.doc.${turn.document}`)}</div>}
      {turn.model && (
        <div className="text-[11px] text-ui-muted">
          {t(turn.modelPinned ? "ai.pane.turnModelPinned" : "ai.pane.turnModel", { model: turn.model })}
          {turn.effort ? ` · ${t("ai.pane.effort", { level: t(`ai.effort.${turn.effort}`) })}` : ""}
        </div>
      )}
      {(u.input > 0 || u.output > 0) && (
        <div className="text-[11px] text-ui-muted">
          {t("ai.pane.turnUsage", { input: num(u.input), output: num(u.output) })}
          {u.cacheRead > 0 || u.cacheWrite > 0 ? ` · ${t("ai.pane.cacheUsage", { read: num(u.cacheRead), write: num(u.cacheWrite) })}` : ""}
        </div>
      )}
    </li>
  );
}
