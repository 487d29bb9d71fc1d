// The global the shell's window layer defines before the page script runs,
// as the page sees it: the bridge's own calls and the window places they
// take. bridge.ts wraps it; the window-creation code that loads on first use
// reaches it directly.

export interface HostEvent {
  event: string;
  payload: unknown;
}

export interface CorvaneBridge {
  /** One command with one JSON object of camelCase keys; resolves to its JSON result. */
  invoke(command: string, args?: object): Promise<unknown>;
  readonly events: {
    /** Calls `listener` with each host event of that name sent to this window; resolves to the way to stop. */
    listen(name: string, listener: (event: HostEvent) => void): Promise<() => void>;
  };
  /** This window: its label ("main", "doc-N", "audience", "audience-…"). */
  currentWindow(): Promise<{ label: string }>;
  readonly windows: {
    list(): Promise<string[]>;
    /**
     * Opens a window with that label on a page of the application
     * ("/index.html?audience=…"), optionally with a title and size of its
     * own, at a place (a monitor's corner) and in full screen there.
     */
    create(label: string, page?: string, place?: WindowPlace): Promise<void>;
    /** Closes that window, or this one. */
    close(label?: string): Promise<void>;
  };
}

declare global {
  interface Window {
    __corvaneBridge?: CorvaneBridge;
  }
}

export interface WindowPlace {
  readonly x?: number;
  readonly y?: number;
  readonly fullscreen?: boolean;
  readonly title?: string;
  readonly width?: number;
  readonly height?: number;
}
