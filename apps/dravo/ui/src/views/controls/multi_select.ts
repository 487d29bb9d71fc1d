// Touch multi-select: a page-wide on/off flag (off at start) that the
// ribbon's button toggles and the stage's taps read.
type Listener = (on: boolean) => void;

export class MultiSelect {
  private on = false;
  private readonly listeners = new Set<Listener>();

  get(): boolean {
    return this.on;
  }

  set(on: boolean): void {
    if (on === this.on) return;
    this.on = on;
    for (const l of [...this.listeners]) l(on);
  }

  toggle(): void {
    this.set(!this.on);
  }

  subscribe(l: Listener): () => void {
    this.listeners.add(l);
    return () => this.listeners.delete(l);
  }
}

/** The page's flag. */
export const multiSelect = new MultiSelect();
