// Guarded access to the webview's local storage: when it is missing or
// throws, a read gives the default and a write is skipped. Typed readers for
// the settings whose values have a fixed form.

import { isLanguageId, type LanguageId } from "../i18n/languages";
import { STORAGE_KEYS } from "./names";

/** The part of the Storage interface the page uses. */
export interface KeyValueStore {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
  removeItem(key: string): void;
}

function defaultStore(): KeyValueStore | null {
  try {
    return globalThis.localStorage ?? null;
  } catch {
    return null;
  }
}

export class LocalSettings {
  constructor(private readonly store: () => KeyValueStore | null = defaultStore) {}

  get(key: string): string | null {
    try {
      return this.store()?.getItem(key) ?? null;
    } catch {
      return null;
    }
  }

  set(key: string, value: string): void {
    try {
      this.store()?.setItem(key, value);
    } catch {
      // storage full or switched off: the setting lasts for this session only
    }
  }

  remove(key: string): void {
    try {
      this.store()?.removeItem(key);
    } catch {
      // as for set
    }
  }

  /** The stored interface language, or null when none is stored or it is not one of the 24. */
  locale(): LanguageId | null {
    const v = this.get(STORAGE_KEYS.locale);
    return isLanguageId(v) ? v : null;
  }

  /** Recovery copies are on unless switched off ("off"). */
  keepAutosave(): boolean {
    return this.get(STORAGE_KEYS.keepAutosave) !== "off";
  }

  setKeepAutosave(on: boolean): void {
    if (on) this.remove(STORAGE_KEYS.keepAutosave);
    else this.set(STORAGE_KEYS.keepAutosave, "off");
  }

  /** This installation's report id: a stored lower-case version-4 UUID, else a new one, stored at once. */
  reportInstance(newUuid: () => string = () => crypto.randomUUID()): string {
    const v = this.get(STORAGE_KEYS.reportInstance);
    if (v !== null && /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/.test(v)) return v;
    const id = newUuid().toLowerCase();
    this.set(STORAGE_KEYS.reportInstance, id);
    return id;
  }

  /** Milliseconds since 1970 before which no report may be sent; 0 when unset or not a finite number. */
  reportNextAllowedAt(): number {
    const v = this.get(STORAGE_KEYS.reportNextAllowedAt);
    const n = v === null || v.trim() === "" ? NaN : Number(v);
    return Number.isFinite(n) ? n : 0;
  }

  setReportNextAllowedAt(ms: number): void {
    this.set(STORAGE_KEYS.reportNextAllowedAt, String(ms));
  }

  /** The presenter view's notes size in CSS pixels: one of the offered sizes, else 18. */
  notesSize(): number {
    const v = this.get(STORAGE_KEYS.notesSize);
    const n = v === null ? NaN : Number(v);
    return NOTES_SIZES.includes(n) ? n : DEFAULT_NOTES_SIZE;
  }

  setNotesSize(px: number): void {
    this.set(STORAGE_KEYS.notesSize, String(px));
  }

  /** "auto", "primary" or a monitor id; "auto" is stored by removing the key. */
  audienceScreen(): string {
    return this.get(STORAGE_KEYS.audienceScreen) ?? "auto";
  }

  setAudienceScreen(screen: string): void {
    if (screen === "auto") this.remove(STORAGE_KEYS.audienceScreen);
    else this.set(STORAGE_KEYS.audienceScreen, screen);
  }

  /** Recently used shape ids, newest first: only ids `known` accepts, at most 10. */
  recentShapes(known: (id: string) => boolean): string[] {
    const v = this.get(STORAGE_KEYS.recentShapes);
    if (v === null) return [];
    let parsed: unknown;
    try {
      parsed = JSON.parse(v);
    } catch {
      return [];
    }
    if (!Array.isArray(parsed)) return [];
    return parsed.filter((id): id is string => typeof id === "string" && known(id)).slice(0, 10);
  }
}

export const NOTES_SIZES: readonly number[] = [12, 14, 16, 18, 20, 24, 28, 32, 40];
export const DEFAULT_NOTES_SIZE = 18;
