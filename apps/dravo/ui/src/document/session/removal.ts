// Removing local copies: the session's `clearLocalData` reports each step;
// the status line is shown only when every step succeeded, else the failure
// is a toast.

export interface ClearStep {
  readonly step: string;
  readonly ok: boolean;
  readonly error?: string;
}

export interface ClearReport {
  readonly steps: readonly ClearStep[];
}

/** What the privacy settings need of the document session. */
export interface PrivacySession {
  readonly backend: "fs" | "browser";
  keepAutosave(): boolean;
  setKeepAutosave(on: boolean): void;
  clearLocalData(): Promise<ClearReport | void>;
}

/** One step of the removal; a failure is told to `report`, where there is one, and kept in the step. */
export async function clearStep(step: string, run: () => Promise<void>, report?: (error: unknown) => void): Promise<ClearStep> {
  try {
    await run();
    return { step, ok: true };
  } catch (e) {
    report?.(e);
    return { step, ok: false, error: e instanceof Error ? e.message : String(e) };
  }
}

export type RemovalResult = { readonly kind: "removed" } | { readonly kind: "failed"; readonly steps: readonly ClearStep[] };

/**
 * Runs the removal. A session whose `clearLocalData` answers nothing is
 * taken at its word only when it did not throw; a throw is a failed step.
 */
export async function removeLocalCopies(clear: () => Promise<ClearReport | void>): Promise<RemovalResult> {
  let report: ClearReport | void;
  try {
    report = await clear();
  } catch (e) {
    return { kind: "failed", steps: [{ step: "clear", ok: false, error: e instanceof Error ? e.message : String(e) }] };
  }
  const failed = (report?.steps ?? []).filter((s) => !s.ok);
  return failed.length === 0 ? { kind: "removed" } : { kind: "failed", steps: failed };
}
