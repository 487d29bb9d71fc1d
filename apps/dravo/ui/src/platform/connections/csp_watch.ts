// Which origins the page's content policy refused a connection to, and
// when: a fetch that fails soon after such a refusal failed because of the
// policy, not the network or the server.

/** Origins whose connections the page's content policy blocked, with when. */
export class CspWatch {
  private readonly blocked = new Map<string, number>();
  private listening = false;
  constructor(
    private readonly listen: (handler: (e: { effectiveDirective?: string; violatedDirective?: string; blockedURI?: string }) => void) => void,
    private readonly now: () => number,
  ) {}

  /** Starts listening on first use. */
  start(): void {
    if (this.listening) return;
    this.listening = true;
    this.listen((e) => {
      const connect = [e.effectiveDirective, e.violatedDirective].some((d) => d?.startsWith("connect-src"));
      if (!connect || !e.blockedURI) return;
      try {
        this.blocked.set(new URL(e.blockedURI).origin, this.now());
      } catch {
        // a blocked address that is not a URL names no origin
      }
    });
  }

  blockedSince(origin: string, since: number): boolean {
    const at = this.blocked.get(origin);
    return at !== undefined && at >= since;
  }
}

/** A watch over the violations the page's document reports (none where there is no document). */
export function documentCspWatch(doc: Document | undefined = globalThis.document): CspWatch {
  return new CspWatch(
    (handler) => doc?.addEventListener("securitypolicyviolation", (e) => handler(e)),
    () => Date.now(),
  );
}
