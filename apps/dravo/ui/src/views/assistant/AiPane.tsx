// The assistant's side pane: what the request is about, the action chips,
// pictures for the next question, the conversation with each turn's
// outcome and apply buttons, the prompt with the model choice, the token
// totals and the conversation's export.
import { useEffect, useMemo, useRef, useState } from "react";

import { bytesToBase64 } from "../../platform/files/base64";
import { formatNumber } from "../../platform/i18n/format";
import { useTranslation } from "../../platform/ui_language/react";
import { Icon } from "../controls/icons";
import { aiErrorText, oneLine } from "../../platform/assistant/store/error_text";
import { conversationFileName, conversationMarkdown } from "../../platform/assistant/store/export";
import { preparePicture } from "../../platform/assistant/store/pictures";
import { DOCUMENT_LIMIT, LARGE_DOCUMENT, estimatedTokens } from "../../platform/assistant/store/prompt";
import type { AiStore } from "../../platform/assistant/store/ai_store";
import { useSubscribed } from "../../platform/subscription/use_subscribed";
import { chip, PanePictures } from "./AiPanePictures";
import { TurnView } from "./AiPaneTurn";
import type { AiAdapter, AttachSource, PaneAction, PaneFiles } from "./pane_types";

export type { AiAdapter, AttachSource, PaneAction, PaneFiles } from "./pane_types";

export function AiPane({ store, adapter, files, providerName }: { store: AiStore; adapter: AiAdapter; files: PaneFiles; providerName: string }) {
  const { t, language } = useTranslation();
  const state = useSubscribed(store, () => store.getState());
  const adapterVersion = useSubscribed(adapter, () => adapter.selectionLabel());
  const [pending, setPending] = useState<PaneAction | null>(null);
  const [prompt, setPrompt] = useState("");
  const [note, setNote] = useState<string | null>(null);
  const [preparing, setPreparing] = useState(false);
  const [attachError, setAttachError] = useState<string | null>(null);
  const promptRef = useRef<HTMLTextAreaElement>(null);
  const listRef = useRef<HTMLOListElement>(null);
  const num = (n: number) => formatNumber(language, n);

  const ready = store.ready();
  const actions = adapter.actions();
  const free = adapter.freeQuestion();
  // eslint-disable-next-line react-hooks/exhaustive-deps -- the size is read again when the adapter's selection changes
  const docSize = useMemo(() => (state.includeDocument ? adapter.documentSize() : 0), [state.includeDocument, adapter, adapterVersion]);

  // Opening puts the focus in the prompt; a prompt still waiting for the
  // settings takes it once it can be used, unless the user went elsewhere.
  const openedFrom = useRef<Element | null>(null);
  const focused = useRef(false);
  useEffect(() => {
    openedFrom.current = document.activeElement;
  }, []);
  useEffect(() => {
    if (focused.current || !ready) return;
    focused.current = true;
    const active = document.activeElement;
    if (active === openedFrom.current || active === document.body || active === null) promptRef.current?.focus();
  }, [ready]);
  // The settings page pins models to the actions the open pane offers.
  useEffect(() => {
    store.announceActions([adapter.freeQuestion(), ...adapter.actions()]);
    return () => store.announceActions([]);
  }, [store, adapter]);
  useEffect(() => {
    setNote(null);
    listRef.current?.lastElementChild?.scrollIntoView({ block: "end" });
  }, [state.turns]);

  const send = (action: PaneAction, input: string) => {
    if (state.running) return;
    if (action.input?.required && input === "") return;
    setPending(null);
    setPrompt("");
    void store.run(action, input === "" ? undefined : input, adapter.context(state.includeDocument), adapter.anchor()).catch(() => undefined);
  };
  const submit = () => send(pending ?? free, prompt.trim());
  const sendDisabled = !ready || state.running || (prompt.trim() === "" && (pending ?? free).input?.required !== false);

  const attach = async (source: AttachSource) => {
    setAttachError(null);
    setPreparing(true);
    try {
      const { url, label } = await source.load();
      store.attach(await preparePicture(url, label));
    } catch (e) {
      setAttachError(oneLine(aiErrorText(e, t)));
    } finally {
      setPreparing(false);
    }
  };

  const exportText = () =>
    conversationMarkdown({ turns: state.turns, app: adapter.appName(), provider: providerName, now: new Date(), t, number: num });
  const save = async () => {
    const text = exportText();
    const name = conversationFileName(new Date());
    let saved = false;
    try {
      if (!files.exportFile) throw new Error("no export command");
      saved = (await files.exportFile(name, bytesToBase64(new TextEncoder().encode(text)), "Markdown", "md")) !== null;
    } catch {
      files.download(name, text, "text/markdown;charset=utf-8");
      saved = true;
    }
    if (saved) setNote(t("ai.pane.exportSaved"));
  };
  const copy = async () => {
    try {
      await files.copyText(exportText());
      setNote(t("ai.pane.exportCopied"));
    } catch {
      // nothing copied, no note
    }
  };

  const model = state.settings.models[state.settings.provider];
  const models = store.models();
  const tokens = estimatedTokens(Math.min(docSize, DOCUMENT_LIMIT));
  const noVision = store.acceptsImages() ? null : t("ai.pane.noVision", { model });
  const u = state.usage;

  return (
    <aside
      data-testid="ai-pane"
      aria-label={t("ai.pane.title")}
      className="flex w-80 shrink-0 flex-col border-l border-ui-border bg-ui-panel text-ui-fg"
      onKeyDown={(e) => {
        if (e.key === "Escape" && !state.running) {
          e.stopPropagation();
          store.closePanel();
        }
      }}
    >
      <header className="flex items-center gap-2 border-b border-ui-border px-2 py-1.5">
        <Icon name="sparkle" width={16} height={16} />
        <span className="flex-1 text-sm font-bold">{t("ai.pane.title")}</span>
        <button type="button" aria-label={t("ai.pane.settings")} title={t("ai.pane.settings")} onClick={() => store.openSettings()}>
          <Icon name="options" width={16} height={16} />
        </button>
        <button type="button" aria-label={t("common.close")} title={t("common.close")} onClick={() => store.closePanel()}>
          <Icon name="close" width={16} height={16} />
        </button>
      </header>
      <div className="flex min-h-0 flex-1 flex-col gap-2 overflow-y-auto p-2">
        {!state.settings.enabled || !ready ? (
          <div data-testid="ai-not-ready" className="flex flex-col gap-2 text-sm">
            <p>{!state.settings.enabled ? t("ai.pane.off") : state.hasKey === null ? t("ai.pane.loading") : t("ai.pane.noKey", { provider: providerName })}</p>
            <button type="button" className="self-start rounded bg-ui-focus px-3 py-1 text-white hover:opacity-90" onClick={() => store.openSettings()}>
              {t("ai.pane.openSettings")}
            </button>
          </div>
        ) : null}
        <p className="text-[11px] text-ui-muted">{t("ai.notice", { provider: providerName })}</p>
        <p className="text-xs">{t("ai.pane.context", { what: adapter.selectionLabel() })}</p>
        <label className="flex items-center gap-2 text-xs">
          <input type="checkbox" checked={state.includeDocument} onChange={(e) => store.setIncludeDocument(e.target.checked)} />
          {t("ai.pane.includeDocument")}
        </label>
        {state.includeDocument && (
          <p data-testid="ai-doc-size" className={`text-[11px] ${docSize > LARGE_DOCUMENT ? "text-amber-600" : "text-ui-muted"}`}>
            {docSize > DOCUMENT_LIMIT
              ? t("ai.pane.docTooLarge", { chars: num(docSize), tokens: num(tokens), provider: providerName })
              : docSize > LARGE_DOCUMENT
                ? t("ai.pane.docLarge", { chars: num(docSize), tokens: num(tokens), provider: providerName })
                : t("ai.pane.docSize", { chars: num(docSize), tokens: num(tokens), provider: providerName })}
          </p>
        )}
        <div role="group" aria-label={t("ai.pane.actions")} className="flex flex-wrap gap-1">
          {actions.map((a) => {
            const reason = a.unavailable?.() ?? null;
            return (
              <button
                key={a.id}
                type="button"
                className={chip}
                data-action={a.id}
                aria-pressed={pending?.id === a.id}
                disabled={!ready || state.running || reason !== null}
                title={reason ?? a.label}
                onClick={() => {
                  if (a.input) {
                    setPending(pending?.id === a.id ? null : a);
                    promptRef.current?.focus();
                  } else {
                    send(a, "");
                  }
                }}
              >
                {a.label}
              </button>
            );
          })}
        </div>
        {(adapter.attachSources().length > 0 || state.attachments.length > 0) && (
          <PanePictures
            sources={adapter.attachSources()}
            attachments={state.attachments}
            disabled={!ready || state.running || preparing}
            noVision={noVision}
            error={attachError}
            onAttach={(s) => void attach(s)}
            onDetach={(i) => store.detach(i)}
          />
        )}
        <ol ref={listRef} aria-live="polite" className="flex flex-col">
          {state.turns.map((turn) => (
            <TurnView key={turn.id} turn={turn} action={turn.action === free.id ? free : actions.find((a) => a.id === turn.action)} store={store} copy={files.copyText} />
          ))}
        </ol>
      </div>
      <form
        className="flex flex-col gap-1.5 border-t border-ui-border p-2"
        onSubmit={(e) => {
          e.preventDefault();
          submit();
        }}
      >
        {pending && (
          <div className="flex items-center gap-2 text-xs">
            <b className="flex-1">{pending.label}</b>
            <button type="button" aria-label={t("common.cancel")} onClick={() => setPending(null)}>×</button>
          </div>
        )}
        <textarea
          ref={promptRef}
          rows={3}
          className="resize-none rounded border border-ui-border bg-ui-bg p-1 text-sm"
          aria-label={t("ai.pane.prompt")}
          placeholder={pending?.input?.placeholder ?? t("ai.pane.promptPlaceholder")}
          disabled={!ready}
          value={prompt}
          onChange={(e) => setPrompt(e.target.value)}
          onKeyDown={(e) => {
            if (e.key === "Enter" && !e.shiftKey && !e.nativeEvent.isComposing) {
              e.preventDefault();
              submit();
            }
          }}
        />
        <div className="flex items-center gap-2">
          <select
            aria-label={t("ai.pane.model")}
            className="min-w-0 flex-1 rounded border border-ui-border bg-ui-bg text-xs"
            value={model}
            disabled={state.running}
            onChange={(e) => store.saveSettings({ models: { ...state.settings.models, [state.settings.provider]: e.target.value } })}
          >
            {models.map((m) => (
              <option key={m.id} value={m.id}>{m.name}</option>
            ))}
            {!models.some((m) => m.id === model) && <option value={model}>{model}</option>}
          </select>
          {state.running ? (
            <button type="button" className="rounded border border-ui-border px-3 py-1 text-sm" onClick={() => store.stop()}>{t("ai.pane.stop")}</button>
          ) : (
            <button type="submit" className="rounded bg-ui-focus px-3 py-1 text-sm text-white hover:opacity-90 disabled:opacity-50" disabled={sendDisabled}>{t("ai.pane.send")}</button>
          )}
        </div>
        <p data-testid="ai-usage" className="text-[11px] text-ui-muted">
          {t("ai.pane.usage", { input: num(u.input), output: num(u.output) })}
          {u.cacheRead > 0 ? ` (${t("ai.pane.usageCached", { read: num(u.cacheRead) })})` : ""}
        </p>
        {state.turns.length > 0 && !state.running && (
          <div className="flex flex-wrap items-center gap-2 text-xs">
            <button type="button" onClick={() => store.clearConversation()}>{t("ai.pane.clear")}</button>
            <button type="button" onClick={() => void save()}>{t("ai.pane.exportSave")}</button>
            <button type="button" onClick={() => void copy()}>{t("ai.pane.exportCopy")}</button>
            {note && <span role="status" className="text-green-700">{note}</span>}
          </div>
        )}
      </form>
    </aside>
  );
}
