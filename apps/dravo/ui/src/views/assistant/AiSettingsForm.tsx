// The assistant's settings page: a draft of the stored settings edited in
// place, the key typed to replace the stored one, the connection test, and
// Save or Cancel. Nothing is stored before Save; the stored key is never
// shown or put in the field.
import { useId, useMemo, useState, type ReactNode } from "react";

import { useTranslation } from "../../platform/ui_language/react";
import { LANGUAGES, language as languageOf } from "../../platform/i18n/languages";
import type { Effort, ProviderKind } from "../../platform/assistant/client/types";
import { aiErrorText, oneLine } from "../../platform/assistant/store/error_text";
import type { AiStore } from "../../platform/assistant/store/ai_store";
import type { AiSettings } from "../../platform/assistant/store/settings";
import { testResultLine } from "./test_result";
import { useSubscribed } from "../../platform/subscription/use_subscribed";

/** The maker's page with the desktop applications. */
export const DESKTOP_DOWNLOADS_URL = "https://corvane.app/download";

const EFFORTS: readonly Effort[] = ["off", "low", "medium", "high"];
const field = "h-7 w-full rounded border border-ui-border bg-ui-bg px-2 text-sm focus:border-ui-focus focus:outline-none aria-[invalid=true]:border-red-600";
const note = "text-xs text-ui-muted";

/** The notice shown where the assistant is not available. */
export function DesktopOnlyNotice() {
  const { t } = useTranslation();
  return (
    <div data-testid="ai-desktop-only" className="flex w-[512px] max-w-[calc(100vw-48px)] flex-col gap-2 text-sm">
      <p>{t("ai.settings.desktopOnly")}</p>
      <a href={DESKTOP_DOWNLOADS_URL} target="_blank" rel="noopener noreferrer" className="text-ui-focus underline">
        {t("ai.settings.desktopDownloads")}
      </a>
    </div>
  );
}

function Field({ label, children, hint }: { label: ReactNode; children: (id: string) => ReactNode; hint?: ReactNode }) {
  const id = useId();
  return (
    <div className="flex flex-col gap-1">
      <label htmlFor={id} className="text-sm">{label}</label>
      {children(id)}
      {hint && <p className={note}>{hint}</p>}
    </div>
  );
}

export function AiSettingsForm({ store, onDone }: { store: AiStore; onDone: () => void }) {
  const { t, language } = useTranslation();
  const state = useSubscribed(store, () => store.getState());
  const [draft, setDraftState] = useState<AiSettings>(() => store.getState().settings);
  const [key, setKey] = useState("");
  const [result, setResult] = useState<{ ok: boolean; text: string } | null>(null);
  const [busy, setBusy] = useState(false);
  const provider = draft.provider;
  const models = useMemo(() => store.modelsOf(provider), [store, provider]);
  const model = draft.models[provider];
  const [other, setOther] = useState(() => !models.some((m) => m.id === model));

  const setDraft = (next: AiSettings) => {
    setDraftState(next);
    setResult(null);
  };
  const patch = (p: Partial<AiSettings>) => setDraft({ ...draft, ...p });
  const setModel = (id: string) => patch({ models: { ...draft.models, [provider]: id } });
  const toggleIn = (list: readonly string[], on: boolean) => (on ? [...list.filter((m) => m !== model), model] : list.filter((m) => m !== model));

  const base = draft.baseUrls[provider];
  const origin = store.providerOrigin(provider, base);
  const validBase = origin !== null;
  const name = store.providerName(provider, base);
  const keyStored = state.hasKey === true && provider === state.settings.provider;
  const reasoningMarked = draft.reasoningModels.includes(model);
  const reasoningEnabled = provider === "anthropic" || reasoningMarked;
  const desktop = store.storeKind === "desktop";
  const announced = state.announcedActions;
  const overrides = draft.actionOverrides[provider];
  const anyReasoning = provider === "anthropic" || draft.reasoningModels.length > 0;

  const setOverride = (action: string, half: "model" | "effort", value: string) => {
    const now = { ...(overrides[action] ?? {}) } as { model?: string; effort?: Effort };
    if (value === "") delete now[half];
    else if (half === "model") now.model = value;
    else now.effort = value as Effort;
    const rest = { ...overrides };
    if (now.model === undefined && now.effort === undefined) delete rest[action];
    else rest[action] = now;
    patch({ actionOverrides: { ...draft.actionOverrides, [provider]: rest } });
  };

  const save = async () => {
    setBusy(true);
    try {
      store.saveSettings(draft);
      if (key.trim() !== "") await store.setKey(key);
      onDone();
    } catch (e) {
      setResult({ ok: false, text: oneLine(aiErrorText(e, t)) });
    } finally {
      setBusy(false);
    }
  };
  const test = async () => {
    setBusy(true);
    setResult(null);
    try {
      setResult(testResultLine(await store.test({ provider, baseUrl: base, model, key }), t));
    } catch (e) {
      setResult({ ok: false, text: oneLine(aiErrorText(e, t)) });
    } finally {
      setBusy(false);
    }
  };
  const forget = async () => {
    setBusy(true);
    setResult(null);
    try {
      await store.forgetKey();
      setResult({ ok: true, text: t("ai.settings.keyForgotten") });
    } catch (e) {
      setResult({ ok: false, text: oneLine(aiErrorText(e, t)) });
    } finally {
      setBusy(false);
    }
  };

  return (
    <form
      data-testid="ai-settings"
      noValidate
      aria-label={t("ai.settings.title")}
      className="flex w-[512px] max-w-[calc(100vw-48px)] flex-col gap-3"
      onSubmit={(e) => {
        e.preventDefault();
        if (!busy && validBase) void save();
      }}
    >
      <label className="flex items-center gap-2 text-sm">
        <input type="checkbox" checked={draft.enabled} onChange={(e) => patch({ enabled: e.target.checked })} />
        {t("ai.settings.enable")}
      </label>
      <p className={note}>{`${t("ai.notice", { provider: name })} ${t("ai.settings.noServer")}`}</p>
      <Field label={t("ai.settings.provider")}>
        {(id) => (
          <select
            id={id}
            className={field}
            value={provider}
            onChange={(e) => {
              const next = e.target.value as ProviderKind;
              setKey("");
              setOther(!store.modelsOf(next).some((m) => m.id === draft.models[next]));
              setDraft({ ...draft, provider: next });
            }}
          >
            <option value="anthropic">{t("ai.settings.providerAnthropic")}</option>
            <option value="openai">{t("ai.settings.providerOpenAi")}</option>
          </select>
        )}
      </Field>
      <Field label={t("ai.settings.key")} hint={desktop ? t("ai.settings.keyDesktop") : undefined}>
        {(id) => (
          <div className="flex gap-2">
            <input
              id={id}
              type="password"
              autoComplete="off"
              spellCheck={false}
              className={field}
              value={key}
              placeholder={keyStored ? t("ai.settings.keySaved") : provider === "openai" ? t("ai.settings.keyOptional") : undefined}
              onChange={(e) => {
                setKey(e.target.value);
                setResult(null);
              }}
            />
            <button type="button" className="shrink-0 rounded border border-ui-border px-2 text-sm disabled:opacity-50" disabled={!keyStored || busy} onClick={() => void forget()}>
              {t("ai.settings.forgetKey")}
            </button>
          </div>
        )}
      </Field>
      <Field label={t(provider === "anthropic" ? "ai.settings.baseUrlAdvanced" : "ai.settings.baseUrl")} hint={provider === "openai" ? t("ai.settings.baseUrlNote") : undefined}>
        {(id) => (
          <input
            id={id}
            type="url"
            className={field}
            value={base}
            aria-invalid={!validBase}
            spellCheck={false}
            onChange={(e) => patch({ baseUrls: { ...draft.baseUrls, [provider]: e.target.value } })}
          />
        )}
      </Field>
      <Field label={t("ai.settings.model")}>
        {(id) => (
          <div className="flex flex-col gap-1">
            <select
              id={id}
              className={field}
              value={other ? "" : model}
              onChange={(e) => {
                if (e.target.value === "") {
                  setOther(true);
                  setResult(null);
                } else {
                  setOther(false);
                  setModel(e.target.value);
                }
              }}
            >
              {models.map((m) => (
                <option key={m.id} value={m.id}>{m.name}</option>
              ))}
              <option value="">{t("ai.settings.modelOther")}</option>
            </select>
            {other && (
              <input aria-label={t("ai.settings.modelId")} placeholder={t("ai.settings.modelId")} className={field} value={model} spellCheck={false} onChange={(e) => setModel(e.target.value)} />
            )}
          </div>
        )}
      </Field>
      {provider === "openai" && (
        <div className="flex flex-col gap-1">
          <label className="flex items-center gap-2 text-sm">
            <input type="checkbox" checked={draft.visionModels.includes(model)} onChange={(e) => patch({ visionModels: toggleIn(draft.visionModels, e.target.checked) })} />
            {t("ai.settings.vision")}
          </label>
          <p className={note}>{t("ai.settings.visionNote")}</p>
          <label className="flex items-center gap-2 text-sm">
            <input type="checkbox" checked={reasoningMarked} onChange={(e) => patch({ reasoningModels: toggleIn(draft.reasoningModels, e.target.checked) })} />
            {t("ai.settings.reasoningFlag")}
          </label>
          <p className={note}>{t("ai.settings.reasoningFlagNote")}</p>
        </div>
      )}
      <div className="flex gap-3">
        <Field label={t("ai.settings.maxTokens")}>
          {(id) => <input id={id} type="number" min={1} max={128000} className={field} value={draft.maxTokens} onChange={(e) => patch({ maxTokens: Number(e.target.value) })} />}
        </Field>
        <Field label={t("ai.settings.temperature")} hint={t("ai.settings.temperatureNote")}>
          {(id) => <input id={id} type="number" min={0} max={2} step={0.1} className={field} value={draft.temperature} onChange={(e) => patch({ temperature: Number(e.target.value) })} />}
        </Field>
      </div>
      <Field
        label={t("ai.settings.reasoning")}
        hint={t(provider === "anthropic" ? "ai.settings.reasoningNote" : reasoningMarked ? "ai.settings.reasoningOpenAiNote" : "ai.settings.reasoningAnthropicOnly")}
      >
        {(id) => (
          <select id={id} className={field} value={draft.effort} disabled={!reasoningEnabled} onChange={(e) => patch({ effort: e.target.value as Effort })}>
            {EFFORTS.map((level) => (
              <option key={level} value={level}>{t(`ai.effort.${level}`)}</option>
            ))}
          </select>
        )}
      </Field>
      <Field label={t("ai.settings.replyIn")} hint={t("ai.settings.replyNote")}>
        {(id) => (
          <select id={id} className={field} value={draft.replyLanguage} onChange={(e) => patch({ replyLanguage: e.target.value as AiSettings["replyLanguage"] })}>
            <option value="ui">{t("ai.settings.replyUi", { language: languageOf(language).label })}</option>
            <option value="document">{t("ai.settings.replyDocument")}</option>
            {LANGUAGES.map((l) => (
              <option key={l.id} value={l.id} lang={l.tag}>{l.label}</option>
            ))}
          </select>
        )}
      </Field>
      {announced.length > 0 && (
        <fieldset className="flex flex-col gap-1">
          <legend className="text-sm">{t("ai.settings.actions")}</legend>
          <p className={note}>{t("ai.settings.actionsNote")}</p>
          <table className="text-sm">
            <thead>
              <tr className="text-left">
                <th className="font-normal">{t("ai.settings.actionsAction")}</th>
                <th className="font-normal">{t("ai.settings.actionsModel")}</th>
                <th className="font-normal">{t("ai.settings.actionsReasoning")}</th>
              </tr>
            </thead>
            <tbody>
              {announced.map((a) => {
                const o = overrides[a.id] ?? {};
                const pinnedOther = o.model !== undefined && !models.some((m) => m.id === o.model);
                return (
                  <tr key={a.id}>
                    <td>{a.label}</td>
                    <td>
                      <select aria-label={t("ai.settings.actionsModelOf", { action: a.label })} className={field} value={o.model ?? ""} onChange={(e) => setOverride(a.id, "model", e.target.value)}>
                        <option value="">{t("ai.settings.actionsDefault", { model })}</option>
                        {pinnedOther && <option value={o.model}>{o.model}</option>}
                        {models.map((m) => (
                          <option key={m.id} value={m.id}>{m.name}</option>
                        ))}
                      </select>
                    </td>
                    <td>
                      <select aria-label={t("ai.settings.actionsReasoningOf", { action: a.label })} className={field} value={o.effort ?? ""} disabled={!anyReasoning} onChange={(e) => setOverride(a.id, "effort", e.target.value)}>
                        <option value="">{t("ai.settings.actionsDefaultReasoning")}</option>
                        {EFFORTS.map((level) => (
                          <option key={level} value={level}>{t(`ai.effort.${level}`)}</option>
                        ))}
                      </select>
                    </td>
                  </tr>
                );
              })}
            </tbody>
          </table>
        </fieldset>
      )}
      <div className="flex flex-col gap-1">
        <label className="flex items-center gap-2 text-sm">
          <input type="checkbox" checked={draft.includeDocument} onChange={(e) => patch({ includeDocument: e.target.checked })} />
          {t("ai.settings.includeDocument")}
        </label>
        <p className={note}>{t("ai.settings.includeDocumentNote")}</p>
      </div>
      <p data-testid="ai-settings-contacts" className={note}>
        {validBase ? t(desktop ? "ai.settings.contactsDesktop" : "ai.settings.contactsWeb", { origin }) : t("ai.settings.badUrl")}
      </p>
      {result && (
        <div role="status" data-testid="ai-settings-result" data-ok={result.ok} className={`rounded border px-2 py-1 text-sm ${result.ok ? "border-green-600 text-green-700" : "border-red-600 text-red-600"}`}>
          {result.text}
        </div>
      )}
      <div className="flex gap-2">
        <button type="button" className="rounded border border-ui-border px-3 py-1 text-sm disabled:opacity-50" disabled={busy || !validBase} onClick={() => void test()}>
          {t("ai.settings.test")}
        </button>
        <span className="flex-1" />
        <button type="button" className="rounded border border-ui-border px-3 py-1 text-sm" onClick={onDone}>
          {t("common.cancel")}
        </button>
        <button type="submit" className="rounded bg-ui-focus px-3 py-1 text-sm text-white hover:opacity-90 disabled:opacity-50" disabled={busy || !validBase}>
          {t("ai.settings.save")}
        </button>
      </div>
    </form>
  );
}
