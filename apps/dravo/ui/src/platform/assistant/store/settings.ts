// The assistant's settings record as it is stored under "corvane.ai.settings":
// every field normalised when read and when saved, so that a damaged or
// hand-edited text reads as sensible values.
import { isLanguageId, type LanguageId } from "../../i18n/languages";
import { STORAGE_KEYS } from "../../settings/names";
import type { LocalSettings } from "../../settings/local";
import { ANTHROPIC_DEFAULT_BASE, OPENAI_DEFAULT_BASE } from "../client/services";
import type { Effort, ProviderKind } from "../client/types";

export interface ActionOverride {
  readonly model?: string;
  readonly effort?: Effort;
}

export interface AiSettings {
  readonly version: 1;
  readonly enabled: boolean;
  readonly provider: ProviderKind;
  readonly models: Readonly<Record<ProviderKind, string>>;
  readonly baseUrls: Readonly<Record<ProviderKind, string>>;
  readonly maxTokens: number;
  readonly temperature: number;
  readonly includeDocument: boolean;
  readonly effort: Effort;
  readonly visionModels: readonly string[];
  readonly reasoningModels: readonly string[];
  readonly replyLanguage: "ui" | "document" | LanguageId;
  readonly actionOverrides: Readonly<Record<ProviderKind, Readonly<Record<string, ActionOverride>>>>;
}

export const DEFAULT_AI_SETTINGS: AiSettings = Object.freeze({
  version: 1,
  enabled: false,
  provider: "anthropic",
  models: Object.freeze({ anthropic: "claude-sonnet-5-5", openai: "gpt-5-mini" }),
  baseUrls: Object.freeze({ anthropic: ANTHROPIC_DEFAULT_BASE, openai: OPENAI_DEFAULT_BASE }),
  maxTokens: 16000,
  temperature: 0.7,
  includeDocument: false,
  effort: "low",
  visionModels: Object.freeze([]),
  reasoningModels: Object.freeze([]),
  replyLanguage: "ui",
  actionOverrides: Object.freeze({ anthropic: Object.freeze({}), openai: Object.freeze({}) }),
});

const EFFORTS: readonly Effort[] = ["off", "low", "medium", "high"];
const isEffort = (v: unknown): v is Effort => typeof v === "string" && (EFFORTS as readonly string[]).includes(v);
const record = (v: unknown): Record<string, unknown> => (v && typeof v === "object" && !Array.isArray(v) ? (v as Record<string, unknown>) : {});
const text = (v: unknown, fallback: string) => (typeof v === "string" && v.trim() !== "" ? v.trim() : fallback);
const finite = (v: unknown): v is number => typeof v === "number" && Number.isFinite(v);

function modelList(v: unknown): string[] {
  const out: string[] = [];
  for (const x of Array.isArray(v) ? v : []) {
    if (typeof x !== "string") continue;
    const t = x.trim();
    if (t !== "" && !out.includes(t)) out.push(t);
    if (out.length === 50) break;
  }
  return out;
}

function overrides(v: unknown): Record<string, ActionOverride> {
  const out: Record<string, ActionOverride> = {};
  let n = 0;
  for (const [action, raw] of Object.entries(record(v))) {
    if (n === 100) break;
    n++;
    const r = record(raw);
    const entry: { model?: string; effort?: Effort } = {};
    if (typeof r.model === "string" && r.model.trim() !== "") entry.model = r.model.trim();
    if (isEffort(r.effort)) entry.effort = r.effort;
    if (entry.model !== undefined || entry.effort !== undefined) out[action] = entry;
  }
  return out;
}

/** Any value read as a settings record, each field normalised. */
export function normalizeAiSettings(raw: unknown): AiSettings {
  const r = record(raw);
  const d = DEFAULT_AI_SETTINGS;
  const models = record(r.models), bases = record(r.baseUrls), over = record(r.actionOverrides);
  const language = r.replyLanguage;
  return {
    version: 1,
    enabled: r.enabled === true,
    provider: r.provider === "openai" ? "openai" : "anthropic",
    models: { anthropic: text(models.anthropic, d.models.anthropic), openai: text(models.openai, d.models.openai) },
    baseUrls: { anthropic: text(bases.anthropic, d.baseUrls.anthropic), openai: text(bases.openai, d.baseUrls.openai) },
    maxTokens: finite(r.maxTokens) ? Math.round(Math.min(128000, Math.max(1, r.maxTokens))) : d.maxTokens,
    temperature: finite(r.temperature) ? Math.min(2, Math.max(0, r.temperature)) : d.temperature,
    includeDocument: r.includeDocument === true,
    effort: isEffort(r.effort) ? r.effort : d.effort,
    visionModels: modelList(r.visionModels),
    reasoningModels: modelList(r.reasoningModels),
    replyLanguage: language === "document" || isLanguageId(language) ? (language) : "ui",
    actionOverrides: { anthropic: overrides(over.anthropic), openai: overrides(over.openai) },
  };
}

/** The stored settings; a text that is not a JSON object reads as the defaults. */
export function readAiSettings(local: LocalSettings): AiSettings {
  const stored = local.get(STORAGE_KEYS.aiSettings);
  if (stored === null) return DEFAULT_AI_SETTINGS;
  try {
    return normalizeAiSettings(JSON.parse(stored));
  } catch {
    return DEFAULT_AI_SETTINGS;
  }
}

/** Stores the normalised record; a failed write is ignored. */
export function writeAiSettings(local: LocalSettings, settings: AiSettings): void {
  local.set(STORAGE_KEYS.aiSettings, JSON.stringify(normalizeAiSettings(settings)));
}
