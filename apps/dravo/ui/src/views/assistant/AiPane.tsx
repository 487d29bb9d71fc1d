// The assistant's side pane: what the request is about, the action chips,
// pictures for the next question, the conversation with each turn's
// outcome and apply buttons, the prompt with the model choice, the token
// totals and the conversation's export.
import { useEffect, useMemo, useRef, useState, type ReactNode } from "react";

import { bytesToBase64 } from "../../platform/files/base64";
import { formatNumber } from "../../platform/i18n/format";
import { useTranslation } from "../../platform/ui_language/react";
import { Icon } from "../controls/icons";
import { aiErrorText, oneLine } from "../../platform/assistant/store/error_text";
import { conversationFileName, conversationMarkdown } from "../../platform/assistant/store/export";
import { preparePicture } from "../../platform/assistant/store/pictures";
import { DOCUMENT_LIMIT, LARGE_DOCUMENT, estimatedTokens } from "../../platform/assistant/store/prompt";
import type { AiAction, AiContext, AiStore, Turn } from "../../platform/assistant/store/ai_store";
import { useSubscribed } from "../../platform/subscription/use_subscribed";

/** An action as the pane offers it: why it cannot run now, and how its result is previewed. */
export type PaneAction = AiAction & {
  unavailable?(): string | null;
  preview?(value: unknown): ReactNode;
};

export interface AttachSource {
  readonly label: string;
  unavailable?(): string | null;
  /** The picture's address (a data address or any image address) and its label. */
  load(): Promise<{ url: string; label: string }>;
}

/** What the pane needs of the window's adapter. */
export interface AiAdapter {
  actions(): readonly PaneAction[];
  /** The free question, with its apply entries. */
  freeQuestion(): PaneAction;
  attachSources(): readonly AttachSource[];
  context(includeDocument: boolean): AiContext;
  anchor(): unknown;
  selectionLabel(): string;
  /** Whether there is something a request can be about (the presentation editor: a current slide). */
  hasSelection?(): boolean;
  documentSize(): number;
  appName(): string;
  subscribe(listener: () => void): () => void;
}

export interface PaneFiles {
  /** Hands a file to the shell's save dialog; null when the user cancelled. Absent where there is no such command. */
  exportFile?(suggestedName: string, bytesBase64: string, filterName: string, extension: string): Promise<unknown>;
  /** Offers a text as a download. */
  download(name: string, text: string, type: string): void;
  copyText(text: string): Promise<void>;
}

const chip = "rounded-full border border-ui-border px-2.5 py-0.5 text-xs disabled:opacity-50 aria-pressed:bg-ui-active";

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
          <div className="flex flex-col gap-1">
            <div className="flex flex-wrap gap-1">
              {adapter.attachSources().map((s) => {
                const reason = noVision ?? s.unavailable?.() ?? null;
                return (
                  <button key={s.label} type="button" className={chip} disabled={!ready || state.running || preparing || reason !== null} title={reason ?? s.label} onClick={() => void attach(s)}>
                    <Icon name="image" width={14} height={14} className="mr-1 inline" />
                    {s.label}
                  </button>
                );
              })}
            </div>
            {attachError && <p role="alert" className="text-xs text-red-600">{attachError}</p>}
            {state.attachments.length > 0 && (
              <ul aria-label={t("ai.pane.attached")} className="flex flex-col gap-1">
                {state.attachments.map((p, i) => (
                  <li key={`${i}-${p.label}`} className="flex items-center gap-2 text-xs">
                    <img alt="" src={`data:${p.mediaType};base64,${p.data}`} className="h-8 w-8 object-cover" />
                    <span className="flex-1 truncate">{p.label}</span>
                    <span className="text-ui-muted">{`${p.width}×${p.height}`}</span>
                    <button type="button" aria-label={t("ai.pane.detach", { name: p.label })} onClick={() => store.detach(i)}>×</button>
                  </li>
                ))}
              </ul>
            )}
          </div>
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

function TurnView({ turn, action, store, copy }: { turn: Turn; action: PaneAction | undefined; store: AiStore; copy: (text: string) => Promise<void> }) {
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
