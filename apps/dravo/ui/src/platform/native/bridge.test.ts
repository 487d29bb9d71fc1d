import { afterEach, describe, expect, it, vi } from "vitest";

import {
  BridgeMissing,
  createWebviewWindow,
  currentWindow,
  emit,
  invoke,
  listen,
  windowByLabel,
  type CorvaneBridge,
  type HostEvent,
} from "./bridge";

type Call = { command: string; args?: Record<string, unknown> };

function install(label: string, answer: (command: string, args?: Record<string, unknown>) => Promise<unknown>) {
  const calls: Call[] = [];
  const listeners = new Map<string, (e: HostEvent) => void>();
  const record = (command: string, args?: Record<string, unknown>) => {
    calls.push(args === undefined ? { command } : { command, args });
    return answer(command, args);
  };
  const bridge: CorvaneBridge = {
    invoke: record,
    events: {
      listen: async (name, listener) => {
        listeners.set(name, listener);
        return () => listeners.delete(name);
      },
    },
    currentWindow: async () => ({ label }),
    windows: {
      list: () => record("windows.list") as Promise<string[]>,
      create: (l, page) => record("windows.create", { label: l, page }) as Promise<void>,
      close: (l) => record("windows.close", { label: l }) as Promise<void>,
    },
  };
  window.__corvaneBridge = bridge;
  return { calls, listeners };
}

afterEach(() => {
  delete window.__corvaneBridge;
});

describe("invoke", () => {
  it("passes the command and its arguments and answers the result", async () => {
    const { calls } = install("main", async () => '{"ok":{"type":"state"}}');
    await expect(invoke("dispatch", { request: '{"type":"documentState"}' })).resolves.toBe('{"ok":{"type":"state"}}');
    expect(calls).toEqual([{ command: "dispatch", args: { request: '{"type":"documentState"}' } }]);
  });

  it("passes a failure on unchanged", async () => {
    const refusal = { kind: "http", status: 412, message: "precondition failed" };
    install("main", (command) => Promise.reject(command === "recovery_put" ? "invalid document id x" : refusal));
    await expect(invoke("recovery_put")).rejects.toBe("invalid document id x");
    await expect(invoke("connector_list")).rejects.toBe(refusal);
  });

  it("rejects without the bridge, and does not throw", async () => {
    await expect(invoke("ping")).rejects.toBeInstanceOf(BridgeMissing);
    await expect(currentWindow()).rejects.toBeInstanceOf(BridgeMissing);
    await expect(listen("corvane://open-document", () => {})).rejects.toBeInstanceOf(BridgeMissing);
  });
});

describe("windows and events", () => {
  it("titles and closes this window", async () => {
    const { calls } = install("doc-3", async () => null);
    const w = await currentWindow();
    expect(w.label).toBe("doc-3");
    await w.setTitle("Untitled – Corvane Dravo");
    await w.close();
    expect(calls).toEqual([
      { command: "plugin:window|set_title", args: { label: "doc-3", value: "Untitled – Corvane Dravo" } },
      { command: "windows.close", args: { label: "doc-3" } },
    ]);
  });

  it("passes a refused title on unchanged", async () => {
    install("audience", () => Promise.reject("command plugin:window|set_title is not allowed in window audience"));
    const w = await currentWindow();
    await expect(w.setTitle("x")).rejects.toBe("command plugin:window|set_title is not allowed in window audience");
  });

  it("finds a window by label among all windows", async () => {
    install("main", async () => ["main", "audience"]);
    expect((await windowByLabel("audience"))?.label).toBe("audience");
    expect(await windowByLabel("audience-doc-2")).toBeNull();
  });

  it("creates a window on a page of the application", async () => {
    const { calls } = install("main", async () => null);
    const w = await createWebviewWindow("audience", "/index.html?audience=abc");
    expect(w.label).toBe("audience");
    expect(calls).toEqual([{ command: "windows.create", args: { label: "audience", page: "/index.html?audience=abc" } }]);
  });

  it("hands each event's payload to the handler until it stops", async () => {
    const { calls, listeners } = install("main", async () => undefined);
    const seen = vi.fn();
    const stop = await listen("corvane://open-document", seen);
    listeners.get("corvane://open-document")?.({ event: "corvane://open-document", payload: { path: "/tmp/a.pptx" } });
    expect(seen).toHaveBeenCalledWith({ path: "/tmp/a.pptx" });
    stop();
    expect(listeners.has("corvane://open-document")).toBe(false);
    await emit("corvane://sync", { slide: 2 });
    expect(calls).toEqual([{ command: "plugin:event|emit", args: { event: "corvane://sync", payload: { slide: 2 } } }]);
  });
});
