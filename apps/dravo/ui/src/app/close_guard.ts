// The close guard of a document window: keeps the shell's guard in line
// with the document's dirty flag, answers the shell's close requests with
// the unsaved-changes question, and closes the window once the user chose.
// Without the shell's guard (no windows, or the browser) it asks in the page
// before replacing or closing the document.

import type { CloseGuardChannel, WindowService } from "../platform/host/types";
import type { CloseManager, UnsavedChoice, UnsavedPrompt } from "../document/session/session";

export type EnsureResult = "proceed" | "cancel";

export interface CloseGuardOptions {
  readonly channel: CloseGuardChannel | null;
  readonly windows: WindowService | null;
  readonly dirty: () => boolean;
  readonly name: () => string | null;
  /** The page's save (Save As where the document has no file); true when it saved. */
  readonly save: () => Promise<boolean>;
  /** The catalogue's name of a document without one. */
  readonly untitled: () => string;
  /**
   * The page's recovery snapshot: while one is on disk the window is
   * guarded even with a clean document, so that its close comes here and
   * the snapshot of a clean document goes before the window does.
   */
  readonly snapshot?: {
    holdsSnapshot(): boolean;
    leave(): Promise<void>;
    subscribe(listener: () => void): () => void;
  } | null;
}

export class CloseGuard implements CloseManager {
  private readonly listeners = new Set<() => void>();
  private current: UnsavedPrompt = null;
  private answer: ((c: UnsavedChoice) => void) | null = null;
  private nameAnswer: ((n: string | null) => void) | null = null;
  private running = false;
  private lastSent: boolean | null = null;
  private stop: (() => void) | null = null;

  constructor(private readonly options: CloseGuardOptions) {}

  /** Subscribes to the shell's close requests and sends the guard once. */
  install(): () => void {
    const { channel } = this.options;
    if (!channel) return () => undefined;
    const stopRequests = channel.onCloseRequested(() => void this.onCloseRequested());
    const stopSnapshot = this.options.snapshot?.subscribe(() => this.syncDirty(this.options.dirty()));
    this.stop = () => {
      stopRequests();
      stopSnapshot?.();
    };
    this.send(this.guarded(this.options.dirty()));
    return () => {
      this.stop?.();
      this.stop = null;
    };
  }

  prompt(): UnsavedPrompt {
    return this.current;
  }

  choose(choice: UnsavedChoice): void {
    const a = this.answer;
    this.answer = null;
    a?.(choice);
  }

  submitName(name: string | null): void {
    const a = this.nameAnswer;
    this.nameAnswer = null;
    a?.(name);
  }

  /** Shows the name prompt; the name given, or null when dismissed. */
  askName(initial: string): Promise<string | null> {
    this.settleOpen();
    return new Promise((resolve) => {
      this.nameAnswer = (n) => {
        this.setPrompt(null);
        resolve(n);
      };
      this.setPrompt({ kind: "name", initial });
    });
  }

  syncDirty(dirty: boolean): void {
    const on = this.guarded(dirty);
    if (this.options.channel && on !== this.lastSent) this.send(on);
  }

  private guarded(dirty: boolean): boolean {
    return dirty || this.options.snapshot?.holdsSnapshot() === true;
  }

  subscribe(listener: () => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  async runNew(newFile: () => Promise<unknown>): Promise<void> {
    if (this.options.windows) return this.options.windows.newWindow();
    if ((await this.ensureSaved()) === "proceed") await newFile();
  }

  async runOpen(open: () => Promise<unknown>): Promise<void> {
    if ((await this.ensureSaved()) === "proceed") await open();
  }

  /** The page's own close: the framework's close, which the shell guards. */
  async closeWindow(): Promise<void> {
    const { windows, channel } = this.options;
    if (!windows) return;
    if (channel) return windows.closeWindow().catch(() => undefined);
    if ((await this.ensureSaved()) !== "proceed") return;
    await this.leave();
    await windows.closeWindow();
  }

  /** Asks about unsaved changes; a run already going answers "cancel". */
  async ensureSaved(): Promise<EnsureResult> {
    if (this.running) return "cancel";
    if (!this.options.dirty()) return "proceed";
    this.running = true;
    try {
      const choice = await this.ask();
      if (choice === "cancel") return "cancel";
      if (choice === "discard") return "proceed";
      let saved = false;
      try {
        saved = await this.options.save();
      } catch {
        saved = false;
      }
      return saved && !this.options.dirty() ? "proceed" : "cancel";
    } finally {
      this.running = false;
    }
  }

  private async onCloseRequested(): Promise<void> {
    const { channel, windows } = this.options;
    if (!channel) return;
    const result = await this.ensureSaved();
    if (result === "cancel") {
      await channel.cancelled().catch(() => undefined);
      return;
    }
    await this.leave();
    this.lastSent = false;
    await channel.setGuard(false).catch(() => undefined);
    await windows?.closeWindow().catch(() => undefined);
  }

  /** The snapshot of a clean document goes before its window; a failure does not keep the window. */
  private async leave(): Promise<void> {
    await this.options.snapshot?.leave().catch(() => undefined);
  }

  private ask(): Promise<UnsavedChoice> {
    this.settleOpen();
    return new Promise((resolve) => {
      this.answer = (c) => {
        this.setPrompt(null);
        resolve(c);
      };
      this.setPrompt({ kind: "save", name: this.options.name() ?? this.options.untitled() });
    });
  }

  /** A dialog opening while another shows settles the earlier one as cancelled. */
  private settleOpen(): void {
    if (this.answer) this.choose("cancel");
    if (this.nameAnswer) this.submitName(null);
  }

  private send(on: boolean): void {
    this.lastSent = on;
    void this.options.channel?.setGuard(on).catch(() => undefined);
  }

  private setPrompt(p: UnsavedPrompt): void {
    this.current = p;
    for (const l of [...this.listeners]) l();
  }
}
