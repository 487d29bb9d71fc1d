// The page's one way to the native shell: a typed wrapper of the global the
// shell's window layer injects before the page script runs. Every call goes
// through the bridge's invoke; a failure reaches the caller unchanged (the
// shell's commands fail with their message text, framework commands that a
// window may not call fail with the layer's refusal).

export interface CorvaneBridge {
  /** The calling window's label: "main", "doc-N", "audience", "audience-…". */
  readonly label: string;
  /** One command with one JSON object of camelCase keys; resolves to its JSON result. */
  invoke(command: string, args?: Record<string, unknown>): Promise<unknown>;
  /**
   * Calls `handler` with each payload of `event` sent to `target` (a window
   * label; every window when absent); resolves to the listener's id.
   */
  listen(event: string, handler: (payload: unknown) => void, target?: string): Promise<number>;
}

declare global {
  interface Window {
    __corvaneBridge?: CorvaneBridge;
  }
}

export class BridgeMissing extends Error {
  constructor() {
    super("the native bridge is not available in this window");
    this.name = "BridgeMissing";
  }
}

function bridge(): CorvaneBridge {
  const b = globalThis.window?.__corvaneBridge;
  if (!b) throw new BridgeMissing();
  return b;
}

/** Whether the page runs inside the shell's window layer. */
export function hasBridge(): boolean {
  return globalThis.window?.__corvaneBridge !== undefined;
}

export function invoke<T = unknown>(command: string, args?: Record<string, unknown>): Promise<T> {
  let b: CorvaneBridge;
  try {
    b = bridge();
  } catch (e) {
    return Promise.reject(e);
  }
  return b.invoke(command, args) as Promise<T>;
}

export type Unlisten = () => Promise<void>;

/** Listens for a host event; the answer stops listening. */
export async function listen<T = unknown>(
  event: string,
  handler: (payload: T) => void,
  target?: string,
): Promise<Unlisten> {
  const id = await bridge().listen(event, handler as (payload: unknown) => void, target);
  return () => invoke<void>("plugin:event|unlisten", { event, eventId: id });
}

export function emit(event: string, payload?: unknown): Promise<void> {
  return invoke<void>("plugin:event|emit", { event, payload });
}

export interface Monitor {
  name: string | null;
  position: { x: number; y: number };
  size: { width: number; height: number };
  scaleFactor: number;
}

export interface WindowHandle {
  readonly label: string;
  setTitle(title: string): Promise<void>;
  close(): Promise<void>;
}

function windowHandle(label: string): WindowHandle {
  return {
    label,
    setTitle: (title) => invoke<void>("plugin:window|set_title", { label, value: title }),
    close: () => invoke<void>("plugin:window|close", { label }),
  };
}

/** The window this page runs in. */
export function currentWindow(): WindowHandle {
  return windowHandle(bridge().label);
}

export function currentMonitor(): Promise<Monitor | null> {
  return invoke<Monitor | null>("plugin:window|current_monitor", { label: bridge().label });
}

export function scaleFactor(): Promise<number> {
  return invoke<number>("plugin:window|scale_factor", { label: bridge().label });
}

/** Every window's label. */
export function allWindows(): Promise<string[]> {
  return invoke<string[]>("plugin:window|get_all_windows");
}

/** The window with `label`, or null when there is none. */
export async function windowByLabel(label: string): Promise<WindowHandle | null> {
  const labels = await allWindows();
  return labels.includes(label) ? windowHandle(label) : null;
}

export interface NewWindowOptions {
  url: string;
  title: string;
  width?: number;
  height?: number;
  x?: number;
  y?: number;
  fullscreen?: boolean;
}

/**
 * Opens a new webview window; the window-creation code loads on first use,
 * in a module of its own.
 */
export async function createWebviewWindow(label: string, options: NewWindowOptions): Promise<WindowHandle> {
  const { openWebviewWindow } = await import("./webview_window");
  await openWebviewWindow(label, options);
  return windowHandle(label);
}
