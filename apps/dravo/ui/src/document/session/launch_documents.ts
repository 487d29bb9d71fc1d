// The documents handed to a window at its start or by a later start of the
// program: each is opened once the user agreed to replace the document,
// and the ones that could not be are named.

import type { LaunchDocuments } from "../../platform/host/types";
import type { SessionAdapter } from "./session_options";

export interface LaunchOpenerOptions {
  readonly launch: LaunchDocuments | undefined;
  readonly adapter: () => SessionAdapter | null;
  readonly text: (key: string, params?: Record<string, string>) => string;
  readonly report: (error: unknown) => void;
  /** Reads the recent list and the snapshots again. */
  readonly refresh: () => Promise<void>;
}

export class LaunchOpener {
  private tail: Promise<unknown> = Promise.resolve();

  constructor(private readonly o: LaunchOpenerOptions) {}

  /** Opens the document handed to the window; true when one was opened. One call at a time: each waits for the one before. */
  open(): Promise<boolean> {
    const run = this.tail.then(() => this.take());
    this.tail = run;
    return run;
  }

  private async take(): Promise<boolean> {
    const launch = this.o.launch;
    const adapter = this.o.adapter();
    if (!launch || !adapter) return false;
    try {
      const open = (await launch.pending()) ? await adapter.confirmReplace() : false;
      const taken = await launch.take(open);
      const text = this.o.text;
      if (taken.unsupported.length > 0) this.o.report(new Error(text("launch.unsupported", { names: taken.unsupported.join(", ") })));
      if (taken.notOpened.length > 0)
        this.o.report(new Error(text("launch.notOpened", { names: taken.notOpened.join(", "), recent: text("recent.title") })));
      // The lists the shell has just changed are read beside the open, not before it.
      if (taken.file || taken.notOpened.length > 0) void this.o.refresh();
      if (!taken.file) return false;
      return (await adapter.openFile?.(taken.file)) !== false;
    } catch (e) {
      this.o.report(e);
      return false;
    }
  }
}
