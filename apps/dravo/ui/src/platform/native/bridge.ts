// The page's one way to the native shell: a typed wrapper of the global the
// shell's window layer defines before the page script runs. A failure
// reaches the caller unchanged: the shell's commands fail with their message
// text (connector commands with an object), and a call the window may not
// make fails with the layer's refusal.

import type { CorvaneBridge, WindowPlace } from "./bridge_global";
import type { ShellCommand, ShellCommands, WindowCall, WindowCalls } from "./shell_commands";

export type { CorvaneBridge, HostEvent, WindowPlace } from "./bridge_global";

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

// Runs `f` on the bridge; a missing bridge becomes a rejection, not a throw.
function withBridge<T>(f: (b: CorvaneBridge) => Promise<T>): Promise<T> {
  let b: CorvaneBridge;
  try {
    b = bridge();
  } catch (e) {
    return Promise.reject(e);
  }
  return f(b);
}

/** Whether the page runs inside the shell's window layer. */
export function hasBridge(): boolean {
  return globalThis.window?.__corvaneBridge !== undefined;
}

/** Calls a shell command by name; what it answers is the caller's to read. */
export function invoke<K extends ShellCommand>(command: K, args?: ShellCommands[K]): Promise<unknown> {
  return withBridge((b) => b.invoke(command, args));
}

// One of the window layer's own calls.
function windowCall<K extends WindowCall>(call: K, args?: WindowCalls[K]): Promise<unknown> {
  return withBridge((b) => b.invoke(call, args));
}

export type Unlisten = () => void;

/** Listens for a host event sent to this window; the answer stops listening. */
export function listen<T = unknown>(event: string, handler: (payload: T) => void): Promise<Unlisten> {
  return withBridge((b) => b.events.listen(event, (e) => handler(e.payload as T)));
}

/** Sends an event to every window (the presenter's sync channel). */
export function emit(event: string, payload?: unknown): Promise<void> {
  return windowCall("plugin:event|emit", { event, payload }).then(() => undefined);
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
    setTitle: (title) => windowCall("plugin:window|set_title", { label, value: title }).then(() => undefined),
    close: () => withBridge((b) => b.windows.close(label)),
  };
}

/** The window this page runs in. */
export function currentWindow(): Promise<WindowHandle> {
  return withBridge((b) => b.currentWindow()).then((w) => windowHandle(w.label));
}

export function currentMonitor(): Promise<Monitor | null> {
  return windowCall("plugin:window|current_monitor") as Promise<Monitor | null>;
}

export function scaleFactor(): Promise<number> {
  return windowCall("plugin:window|scale_factor") as Promise<number>;
}

/** Every window's label. */
export function allWindows(): Promise<string[]> {
  return withBridge((b) => b.windows.list());
}

/** The window with `label`, or null when there is none. */
export async function windowByLabel(label: string): Promise<WindowHandle | null> {
  const labels = await allWindows();
  return labels.includes(label) ? windowHandle(label) : null;
}

/**
 * Opens a new window on a page of the application; the window-creation code
 * loads on first use, in a module of its own.
 */
export async function createWebviewWindow(label: string, page: string, place?: WindowPlace): Promise<WindowHandle> {
  const { openWebviewWindow } = await import("./webview_window");
  await openWebviewWindow(label, page, place);
  return windowHandle(label);
}
