// A document window's assistant: its settings and key, the conversation of
// the open document, token totals, pictures waiting to go along, and one
// running request at a time, streamed into its turn.
import type { Translate } from "../../i18n/translator";
import type { LocalSettings } from "../../settings/local";
import type { AiClientContext } from "../client/http";
import { createProvider, providerNameForSettings } from "../client/provider";
import { AiError, type ChatMessage, type Effort, type ModelInfo, type Provider, type ProviderKind, type StreamEvent } from "../client/types";
import { aiErrorText } from "./error_text";
import { documentContext, fnv1a } from "./prompt";
import { checkProvider } from "./provider_check";
import { completionRequest, conversationSoFar, modelChoice, nothingStreamed, readStream, userContent } from "./request";
import { normalizeAiSettings, readAiSettings, writeAiSettings, type AiSettings } from "./settings";
import { addUsage, NO_USAGE, type AiAction, type AiContext, type AiState, type Picture, type TestResult, type Turn } from "./types";
import type { AiKeyStore } from "../../host/types";

export type { AiKeyStore };
export { desktopKeyStore } from "./desktop_keys";
export type { AiAction, AiContext, AiState, Picture, TestResult, Turn, TurnUsage } from "./types";

const WAITING_PICTURES = 5;
const PUSH_INTERVAL_MS = 50;

export interface AiStoreOptions {
  readonly keys: AiKeyStore;
  readonly local: LocalSettings;
  readonly client: AiClientContext;
  readonly translate: Translate;
  /** The interface language's id. */
  readonly uiLanguage: () => string;
  readonly now?: () => number;
}

export class AiStore {
  private state: AiState;
  private readonly listeners = new Set<() => void>();
  private key: string | null = null;
  private keyLoaded = false;
  private keyProvider: ProviderKind | null = null;
  private cancel: AbortController | null = null;
  private lastDigest: string | null = null;
  private nextTurnId = 1;
  private readonly now: () => number;

  constructor(private readonly options: AiStoreOptions) {
    this.now = options.now ?? (() => Date.now());
    const settings = readAiSettings(options.local);
    this.state = {
      settings, hasKey: null, panelOpen: false, settingsOpen: false, turns: [], running: false,
      includeDocument: settings.includeDocument, usage: NO_USAGE, attachments: [], announcedActions: [],
    };
  }

  getState(): AiState {
    return this.state;
  }

  subscribe(listener: () => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  get storeKind(): "desktop" | "browser" {
    return this.options.keys.kind;
  }

  /** The application's own options, which the settings dialog's General page leads to; none in the editor. */
  moreOptions: (() => void) | null = null;

  /** The provider's display name for a configuration (the current one by default). */
  providerName(kind: ProviderKind = this.state.settings.provider, baseUrl: string = this.state.settings.baseUrls[kind]): string {
    return providerNameForSettings(this.options.client, kind, baseUrl);
  }

  /** The provider's origin for a configuration, or null when its base URL is not valid. */
  providerOrigin(kind: ProviderKind, baseUrl: string): string | null {
    try {
      return createProvider(this.options.client, kind, "", baseUrl).origin;
    } catch {
      return null;
    }
  }

  announceActions(list: readonly { id: string; label: string }[]): void {
    this.set({ announcedActions: list.map((a) => ({ id: a.id, label: a.label })) });
  }

  set(patch: Partial<AiState>): void {
    this.state = { ...this.state, ...patch };
    for (const l of [...this.listeners]) l();
  }

  updateTurn(id: number, patch: Partial<Turn>): void {
    this.set({ turns: this.state.turns.map((t) => (t.id === id ? { ...t, ...patch } : t)) });
  }

  /** On, and a key known to be there, or a provider that needs none. */
  ready(): boolean {
    const s = this.state.settings;
    return s.enabled && (this.state.hasKey === true || s.provider === "openai");
  }

  modelsOf(provider: ProviderKind): readonly ModelInfo[] {
    try {
      return createProvider(this.options.client, provider, "", this.state.settings.baseUrls[provider]).models();
    } catch {
      return [];
    }
  }

  models(): readonly ModelInfo[] {
    return this.modelsOf(this.state.settings.provider);
  }

  acceptsImages(): boolean {
    const s = this.state.settings;
    return s.provider === "anthropic" || s.visionModels.includes(s.models.openai);
  }

  /** The last finished turns of a plain action, as the conversation so far. */
  history(action: AiAction): ChatMessage[] {
    return conversationSoFar(this.state.turns, action);
  }

  saveSettings(patch: Partial<AiSettings>): void {
    const before = this.state.settings;
    const settings = normalizeAiSettings({ ...before, ...patch });
    writeAiSettings(this.options.local, settings);
    const next: { -readonly [K in keyof AiState]?: AiState[K] } = { settings };
    if ("includeDocument" in patch) next.includeDocument = settings.includeDocument;
    if (settings.provider !== before.provider) {
      this.key = null;
      this.keyLoaded = false;
      next.hasKey = null;
    }
    this.set(next);
    if (settings.provider !== before.provider) void this.loadKey();
  }

  async loadKey(): Promise<string | null> {
    for (;;) {
      const provider = this.state.settings.provider;
      if (this.keyLoaded && this.keyProvider === provider) return this.key;
      let key: string | null;
      try {
        key = await this.options.keys.get(provider);
      } catch {
        key = null;
      }
      if (this.state.settings.provider !== provider) continue;
      this.key = key;
      this.keyLoaded = true;
      this.keyProvider = provider;
      this.set({ hasKey: key !== null });
      return key;
    }
  }

  /** Stores a typed key; an empty text forgets it. A failed write is thrown for the settings page to show. */
  async setKey(text: string): Promise<void> {
    const key = text.trim();
    if (key === "") return this.forgetKey();
    const provider = this.state.settings.provider;
    await this.options.keys.set(provider, key);
    this.key = key;
    this.keyLoaded = true;
    this.keyProvider = provider;
    this.set({ hasKey: true });
  }

  /**
   * Removes the stored key. When the credential store refuses, the key is
   * still there: the state keeps saying so and the failure is thrown for the
   * settings page to show.
   */
  async forgetKey(): Promise<void> {
    const provider = this.state.settings.provider;
    await this.options.keys.delete(provider);
    this.key = null;
    this.keyLoaded = true;
    this.keyProvider = provider;
    this.set({ hasKey: false });
  }

  /** The provider of the current settings, with the given or the loaded key. */
  provider(key?: string): Provider {
    const s = this.state.settings;
    const k = key ?? (this.keyLoaded && this.keyProvider === s.provider ? this.key : null) ?? "";
    if (k === "" && s.provider === "anthropic") throw new AiError("noKey", "No API key is stored");
    return this.makeProvider(s.provider, k, s.baseUrls[s.provider]);
  }

  private makeProvider(kind: ProviderKind, key: string, base: string): Provider {
    try {
      return createProvider(this.options.client, kind, key, base);
    } catch (e) {
      if (e instanceof AiError) throw e;
      throw new AiError("invalid", "The base URL is not valid");
    }
  }

  openPanel(): void {
    this.set({ panelOpen: true });
    void this.loadKey();
  }
  closePanel(): void {
    this.set({ panelOpen: false });
  }
  togglePanel(): void {
    if (this.state.panelOpen) this.closePanel();
    else this.openPanel();
  }
  openSettings(): void {
    this.set({ settingsOpen: true });
    void this.loadKey();
  }
  closeSettings(): void {
    this.set({ settingsOpen: false });
  }
  setIncludeDocument(on: boolean): void {
    this.set({ includeDocument: on });
  }

  /** Another document took the window: its conversation, totals and waiting pictures go. */
  documentReplaced(): void {
    this.stop();
    this.lastDigest = null;
    this.set({ turns: [], running: false, usage: NO_USAGE, includeDocument: this.state.settings.includeDocument, attachments: [] });
  }

  attach(picture: Picture): void {
    const kept = this.state.attachments.filter((p) => p.data !== picture.data);
    this.set({ attachments: [...kept, picture].slice(-WAITING_PICTURES) });
  }

  detach(index: number): void {
    this.set({ attachments: this.state.attachments.filter((_, i) => i !== index) });
  }

  clearConversation(): void {
    if (this.state.running) return;
    this.lastDigest = null;
    this.set({ turns: [] });
  }

  stop(): void {
    this.cancel?.abort();
  }

  /** Runs an action to its finished turn; only "busy" is thrown. */
  async run(action: AiAction, input: string | undefined, context: AiContext, anchor?: unknown): Promise<Turn> {
    if (this.state.running) throw new AiError("busy", "A request is already running");
    const typed = input?.trim() ? input : undefined;
    const prompt = action.id === "ask" ? (typed ?? "") : typed !== undefined ? `${action.label}: ${typed}` : action.label;
    const id = this.nextTurnId++;
    const cancel = new AbortController();
    this.cancel = cancel;
    const turn: Turn = {
      id, action: action.id, prompt, text: "", status: "streaming", usage: NO_USAGE,
      ...(context.selectionLabel !== undefined ? { contextLabel: context.selectionLabel } : {}),
      ...(anchor !== undefined ? { anchor } : {}),
    };
    this.set({ turns: [...this.state.turns, turn], running: true });

    const got = nothingStreamed();
    let lastPush = 0;
    const push = (force = false) => {
      const t = this.now();
      if (!force && t - lastPush < PUSH_INTERVAL_MS) return;
      lastPush = t;
      this.updateTurn(id, got.thinking !== "" ? { text: got.text, thinking: got.thinking } : { text: got.text });
    };
    try {
      if (!this.state.settings.enabled) throw new AiError("off", "The assistant is turned off");
      if (this.state.settings.provider === "anthropic") await this.loadKey();
      const provider = this.provider();
      const s = this.state.settings;

      // The message, the pictures waiting and the action's own, and the whole document.
      const extra = action.attachments ? await action.attachments(context) : {};
      const pictures = [...this.state.attachments, ...(extra.images ?? [])];
      if (pictures.length > 0 && !this.acceptsImages()) throw new AiError("noVision", "The model is not marked as accepting pictures");
      const content = userContent(context, action.task(typed), pictures, extra.text);
      const patch: { images?: string[]; document?: Turn["document"]; model?: string; effort?: Effort; modelPinned?: boolean } = {};
      if (pictures.length > 0) {
        patch.images = pictures.map((p) => p.label);
        this.set({ attachments: [] });
      }
      let docContext: string | undefined;
      if (this.state.includeDocument && context.document !== undefined) {
        docContext = documentContext(context.document);
        const digest = fnv1a(docContext);
        patch.document = this.lastDigest === null ? "sent" : this.lastDigest === digest ? "same" : "changed";
        this.lastDigest = digest;
      }
      const chosen = modelChoice(this.state.settings, action);
      patch.model = chosen.model;
      patch.modelPinned = chosen.pinned;
      if (chosen.effort !== undefined) patch.effort = chosen.effort;
      this.updateTurn(id, patch);

      const uiLanguage = this.options.uiLanguage();
      const events = provider.complete(
        completionRequest({ action, context, settings: s, uiLanguage, chosen, docContext, history: this.history(action), content, signal: cancel.signal }),
      );
      await readStream(events as AsyncIterable<StreamEvent>, action.tool?.name, got, push, (model) => this.updateTurn(id, { model }));
      const { text, thinking, usage, tool, stop } = got;
      if (stop === "refusal") throw new AiError("refusal", "The model declined the request");
      let value: unknown = text;
      if (action.tool) {
        if (stop === "max_tokens") throw new AiError("truncated", "The answer was cut off");
        if (tool === null) throw new AiError("noResult", "The model returned no structured result");
        value = action.tool.parse(tool.input);
      }
      this.updateTurn(id, { status: "done", text, ...(thinking !== "" ? { thinking } : {}), value, usage });
    } catch (e) {
      const stopped = cancel.signal.aborted;
      const shown = aiErrorText(e, this.options.translate);
      const { text, thinking, usage } = got;
      this.updateTurn(id, {
        status: stopped ? "stopped" : "error",
        text,
        ...(thinking !== "" ? { thinking } : {}),
        usage,
        error: stopped ? this.options.translate("ai.err.aborted") : shown.text,
        ...(!stopped && shown.detail !== undefined ? { errorDetail: shown.detail } : {}),
      });
    } finally {
      if (this.cancel === cancel) this.cancel = null;
      this.set({ running: false, usage: addUsage(this.state.usage, got.usage) });
    }
    return this.state.turns.find((t) => t.id === id)!;
  }

  /** Runs an apply entry of a finished turn; its note (or its label) becomes the turn's applied note. */
  async apply(action: AiAction, turnId: number, index: number): Promise<void> {
    const turn = this.state.turns.find((t) => t.id === turnId);
    const entry = action.apply?.[index];
    if (!turn || turn.status !== "done" || !entry || turn.action !== action.id) return;
    try {
      const note = await entry.run(turn.value, turn);
      this.updateTurn(turnId, { applied: typeof note === "string" && note !== "" ? note : entry.label, error: undefined, errorDetail: undefined });
    } catch (e) {
      this.updateTurn(turnId, { error: aiErrorText(e, this.options.translate).text });
    }
  }

  /** Checks a provider configuration: its model list, then a one-token completion. */
  async test(p: { provider: ProviderKind; baseUrl: string; model: string; key?: string }): Promise<TestResult> {
    const t = this.options.translate;
    let key = p.key?.trim() ?? "";
    if (key === "" && p.provider === this.state.settings.provider) key = (await this.loadKey()) ?? "";
    return checkProvider(
      () => {
        if (key === "" && p.provider === "anthropic") throw new AiError("noKey", "No API key is stored");
        return this.makeProvider(p.provider, key, p.baseUrl);
      },
      p.model,
      t,
    );
  }
}
