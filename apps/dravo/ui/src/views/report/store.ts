// The page's one report store: the dialog's state, the wait after a report,
// the diagnostics collected when the dialog opens, and the one request to
// the relay.

import type { LocalSettings } from "../../platform/settings/local";
import {
  appFromPing, cutCodePoints, detectOs, EMPTY_DRAFT, LIMITS, readAnswer, requestBody, sanitise,
  type Diagnostics, type DocStats, type Draft, type Outcome, type ReportContext,
} from "./rules";

export type Phase = "edit" | "sending" | "done";

export interface ReportState {
  readonly open: boolean;
  readonly phase: Phase;
  readonly context: ReportContext | null;
  readonly diagnostics: Diagnostics | null;
  readonly outcome: Outcome | null;
  readonly nextAllowedAt: number;
  readonly draft: Draft;
}

/** What the store needs of the host. */
export interface ReportHost {
  readonly kind: string;
  readonly mobile?: boolean;
  ping(): Promise<string>;
}

/** What the store needs of the page; tests pass their own. */
export interface ReportEnvironment {
  readonly relayUrl: string;
  readonly settings: LocalSettings;
  readonly now: () => number;
  readonly fetch: typeof fetch;
  readonly locale: () => string;
  readonly userAgent: () => string;
  readonly platform: () => string;
  readonly pathname: () => string;
  readonly viewport: () => { width: number; height: number };
  readonly online: () => boolean;
  readonly newUuid?: () => string;
}

const isCount = (v: unknown): v is number => typeof v === "number" && Number.isInteger(v) && v >= 0;

export class ReportStore {
  private state: ReportState = {
    open: false, phase: "edit", context: null, diagnostics: null, outcome: null, nextAllowedAt: 0, draft: EMPTY_DRAFT,
  };
  private readonly listeners = new Set<() => void>();
  private host: ReportHost | null = null;
  private docStats: (() => DocStats | undefined) | null = null;
  private lastError: string | undefined;
  private watching = false;
  private instanceId: string | undefined;
  private contextPromise: Promise<ReportContext> | null = null;

  constructor(private readonly env: ReportEnvironment) {}

  getState = (): ReportState => this.state;

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  set(patch: Partial<ReportState>): void {
    this.state = { ...this.state, ...patch };
    for (const l of this.listeners) l();
  }

  setDraft(patch: Partial<Draft>): void {
    this.set({ draft: { ...this.state.draft, ...patch } });
  }

  /** Remembers the host and, the first time, notes the page's uncaught errors. */
  attach(host: ReportHost | null | undefined, target: Pick<Window, "addEventListener"> | null = typeof window === "undefined" ? null : window): void {
    if (host) this.host = host;
    if (this.watching || !target) return;
    this.watching = true;
    target.addEventListener("error", (e: Event) => {
      const ev = e as ErrorEvent;
      this.noteError(ev.error instanceof Error ? ev.error.message : String(ev.message ?? ""));
    });
    target.addEventListener("unhandledrejection", (e: Event) => {
      const reason = (e as PromiseRejectionEvent).reason;
      this.noteError(reason instanceof Error ? reason.message : String(reason ?? ""));
    });
  }

  setDocStats(fn: (() => DocStats | undefined) | null): void {
    this.docStats = fn;
  }

  noteError(message: string): void {
    const m = message.trim();
    if (m !== "") this.lastError = cutCodePoints(m, LIMITS.lastError);
  }

  /** Whether reports are offered at all: a relay is configured and the page is not in mobile mode. */
  offered(): boolean {
    return this.env.relayUrl.trim() !== "" && !this.host?.mobile;
  }

  waitMs(): number {
    return Math.max(0, this.state.nextAllowedAt - this.env.now());
  }

  open(): void {
    if (this.host?.mobile) return;
    const sending = this.state.phase === "sending";
    this.set({
      open: true,
      phase: sending ? "sending" : "edit",
      outcome: sending ? this.state.outcome : null,
      diagnostics: this.collectDiagnostics(),
      nextAllowedAt: this.env.settings.reportNextAllowedAt(),
    });
    void this.resolveContext().then((context) => this.set({ context }));
  }

  close(): void {
    if (this.state.phase === "sending") return;
    this.set({ open: false });
  }

  /** The context, resolved once. */
  resolveContext(): Promise<ReportContext> {
    this.contextPromise ??= (async () => {
      let ping = "";
      try {
        ping = this.host ? String(await this.host.ping()) : "";
      } catch {
        ping = "";
      }
      const { app, appVersion } = appFromPing(ping, this.env.pathname());
      return {
        app, appVersion,
        platform: this.host?.kind === "desktop" ? "desktop" : "web",
        os: detectOs(this.env.userAgent(), this.env.platform()),
        locale: this.env.locale(),
        instanceId: this.instance(),
      };
    })();
    return this.contextPromise;
  }

  async payload(draft: Draft): Promise<Record<string, unknown>> {
    const context = { ...(await this.resolveContext()), locale: this.env.locale() };
    return requestBody(context, draft, this.state.diagnostics ?? undefined);
  }

  async submit(draft: Draft = this.state.draft): Promise<Outcome> {
    if (this.state.phase === "sending") return { kind: "failed", status: 0 };
    const wait = this.waitMs();
    if (wait > 0) {
      const outcome: Outcome = { kind: "rateLimited", retryAfterSeconds: Math.ceil(wait / 1000) };
      this.set({ outcome });
      return outcome;
    }
    this.set({ phase: "sending", outcome: null });
    const outcome = await this.post(await this.payload(draft));
    if (outcome.kind === "ok") {
      const nextAllowedAt = this.env.now() + LIMITS.gapMs;
      this.env.settings.setReportNextAllowedAt(nextAllowedAt);
      this.set({ phase: "done", outcome, draft: EMPTY_DRAFT, nextAllowedAt });
    } else if (outcome.kind === "rateLimited") {
      const nextAllowedAt = this.env.now() + outcome.retryAfterSeconds * 1000;
      this.env.settings.setReportNextAllowedAt(nextAllowedAt);
      this.set({ phase: "edit", outcome, nextAllowedAt });
    } else {
      this.set({ phase: "edit", outcome });
    }
    return outcome;
  }

  private async post(body: Record<string, unknown>): Promise<Outcome> {
    let response: Response;
    try {
      response = await this.env.fetch(this.env.relayUrl, {
        method: "POST",
        headers: { "content-type": "application/json" },
        body: JSON.stringify(body),
        credentials: "omit",
        cache: "no-store",
        referrerPolicy: "no-referrer",
        redirect: "error",
      });
    } catch {
      return this.env.online() ? { kind: "network" } : { kind: "offline" };
    }
    let json: unknown;
    try {
      json = JSON.parse(await response.text());
    } catch {
      json = undefined;
    }
    return readAnswer(response.status, json, response.headers.get("retry-after"));
  }

  private instance(): string {
    this.instanceId ??= this.env.settings.reportInstance(this.env.newUuid);
    return this.instanceId;
  }

  private collectDiagnostics(): Diagnostics {
    const vp = this.env.viewport();
    const out: { -readonly [K in keyof Diagnostics]: Diagnostics[K] } = {
      userAgent: sanitise(this.env.userAgent(), LIMITS.userAgent),
      viewport: { width: Math.max(0, Math.round(vp.width)), height: Math.max(0, Math.round(vp.height)) },
    };
    let stats: DocStats | undefined;
    try {
      stats = this.docStats?.();
    } catch {
      stats = undefined;
    }
    if (stats) {
      const kept: Record<string, number> = {};
      for (const k of ["blocks", "cells", "slides"] as const) if (isCount(stats[k])) kept[k] = stats[k];
      if (Object.keys(kept).length > 0) out.docStats = kept;
    }
    if (this.lastError !== undefined) out.lastError = cutCodePoints(this.lastError, LIMITS.lastErrorShown);
    return out;
  }
}

/**
 * The relay address from the build setting, resolved against the page's
 * origin (so "/api/report" is the page's own service); "" when the build
 * names no relay, and then no report is offered.
 */
export function relayAddress(buildSetting: string | undefined, origin: string): string {
  const setting = (buildSetting ?? "").trim();
  if (setting === "") return "";
  try {
    return new URL(setting, origin).toString();
  } catch {
    return "";
  }
}
