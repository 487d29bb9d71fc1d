// The interface language: which language is asked for and which is shown,
// the catalogue sets the page registers (built-in dictionaries and a loader
// per lazily loaded language), and the loading that lies between the two.

import { FALLBACK_LANGUAGE, initialLanguage, language, type LanguageId } from "./languages";
import { Translator, type Dictionary, type Params, type Translate } from "./translator";

export type CatalogueLoader = () => Promise<Dictionary>;

export interface CatalogueSet {
  readonly name: string;
  /** Dictionaries built into the page, by language id. */
  readonly builtIn: Readonly<Partial<Record<LanguageId, Dictionary>>>;
  /** One loader per lazily loaded language. */
  readonly loaders: Readonly<Partial<Record<LanguageId, CatalogueLoader>>>;
}

export interface I18nEnvironment {
  /** The stored language id, if any. */
  storedLocale(): string | null;
  storeLocale(id: LanguageId): void;
  /** The browser's preferred languages, in order. */
  browserLanguages(): readonly string[];
  /** Languages the embedding says have no catalogue (`__corvaneNoCatalog`). */
  noCatalog(): readonly string[];
  /** The document element whose language attribute follows the interface. */
  documentElement(): HTMLElement | null;
  info(line: string): void;
  warn(line: string): void;
}

class RegisteredSet {
  readonly loaded = new Set<string>();
  private readonly inflight = new Map<string, Promise<void>>();

  constructor(
    readonly set: CatalogueSet,
    private readonly translator: Translator,
  ) {
    for (const id of Object.keys(set.builtIn)) this.loaded.add(id);
  }

  hasLoader(id: string): boolean {
    return Object.hasOwn(this.set.loaders, id);
  }

  ready(id: string): boolean {
    return this.loaded.has(id) || !this.hasLoader(id);
  }

  /** Loads the language once; a second call joins the load in flight; a failed load is forgotten. */
  load(id: LanguageId): Promise<void> {
    if (this.ready(id)) return Promise.resolve();
    let pending = this.inflight.get(id);
    if (!pending) {
      const loader = this.set.loaders[id]!;
      pending = loader()
        .then((dict) => {
          this.translator.extend({ [id]: dict });
          this.loaded.add(id);
        })
        .finally(() => this.inflight.delete(id));
      this.inflight.set(id, pending);
    }
    return pending;
  }
}

export class I18n {
  readonly translator = new Translator();
  private readonly sets: RegisteredSet[] = [];
  private readonly listeners = new Set<(id: LanguageId) => void>();
  private readonly reportedMissing = new Set<string>();
  private requestedId: LanguageId = FALLBACK_LANGUAGE;
  private currentId: LanguageId = FALLBACK_LANGUAGE;
  private firstPending = true;
  private changes = 0;

  constructor(private readonly env: I18nEnvironment) {}

  get current(): LanguageId {
    return this.currentId;
  }

  get requested(): LanguageId {
    return this.requestedId;
  }

  /** Counts the notifications: a new value whenever views must re-render. */
  get version(): number {
    return this.changes;
  }

  /** Whether the first language has been applied. */
  get started(): boolean {
    return !this.firstPending;
  }

  translate: Translate = (key, params) => this.translator.translate(this.currentId, key, params);

  bind(id: LanguageId): Translate {
    return this.translator.bind(id);
  }

  has(key: string, id: LanguageId = this.currentId): boolean {
    return this.translator.has(id, key);
  }

  subscribe(listener: (id: LanguageId) => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  /** Whether the language can be shown: English, or loaded or loadable by some set and not switched off. */
  hasCatalogue(id: LanguageId): boolean {
    if (id === FALLBACK_LANGUAGE) return true;
    if (this.env.noCatalog().includes(id)) return false;
    return this.sets.some((s) => s.loaded.has(id) || s.hasLoader(id));
  }

  /** Resolves the language to start in and applies it. */
  start(): Promise<void> {
    this.requestedId = initialLanguage(this.env.storedLocale(), this.env.browserLanguages());
    return this.apply(this.requestedId);
  }

  setLanguage(id: LanguageId, persist = true): Promise<void> {
    if (persist) this.env.storeLocale(id);
    this.requestedId = id;
    return this.apply(id);
  }

  register(set: CatalogueSet): void {
    const registered = new RegisteredSet(set, this.translator);
    this.translator.extend(set.builtIn);
    this.sets.push(registered);
    if (this.started && !registered.ready(this.currentId))
      registered.load(this.currentId).then(
        () => this.notify(),
        () => undefined,
      );
  }

  private async apply(requested: LanguageId): Promise<void> {
    const target = this.hasCatalogue(requested) ? requested : FALLBACK_LANGUAGE;
    if (target !== requested && !this.reportedMissing.has(requested)) {
      this.reportedMissing.add(requested);
      this.env.info(`corvane: no ${language(requested).english} (${requested}) translation yet – showing English`);
    }
    if (this.sets.every((s) => s.ready(target))) {
      this.makeCurrent(target);
      return;
    }
    try {
      // Sets registered while the loads ran are loaded too.
      while (!this.sets.every((s) => s.ready(target))) await Promise.all(this.sets.map((s) => s.load(target)));
    } catch {
      this.env.warn(`corvane: could not load the ${language(target).english} catalogs – showing English`);
      if (this.requestedId === requested) this.makeCurrent(FALLBACK_LANGUAGE);
      return;
    }
    if (this.requestedId === requested) this.makeCurrent(target);
  }

  private makeCurrent(id: LanguageId): void {
    const changed = id !== this.currentId || this.firstPending;
    this.currentId = id;
    this.firstPending = false;
    const root = this.env.documentElement();
    if (root) {
      root.lang = id;
      root.dir = "ltr";
    }
    if (changed) this.notify();
  }

  private notify(): void {
    this.changes++;
    for (const l of [...this.listeners]) l(this.currentId);
  }
}

export type { Dictionary, Params, Translate };
