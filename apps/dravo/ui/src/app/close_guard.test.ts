import { describe, expect, it, vi } from "vitest";

import type { CloseGuardChannel, WindowService } from "../platform/host/types";
import { CloseGuard } from "./close_guard";

/** The shell's side written down: what the page sent, and close requests sent to it. */
function shell(options: { failGuard?: boolean } = {}) {
  const calls: string[] = [];
  let request: (() => void) | null = null;
  const channel: CloseGuardChannel = {
    setGuard: async (on) => {
      calls.push(`guard ${on}`);
      if (options.failGuard) throw new Error("no shell");
    },
    cancelled: async () => {
      calls.push("cancelled");
      throw new Error("ignored");
    },
    onCloseRequested: (handler) => {
      request = handler;
      return () => {
        request = null;
      };
    },
    clearRecent: async () => undefined,
  };
  const windows: WindowService = {
    newWindow: async () => void calls.push("new window"),
    closeWindow: async () => void calls.push("close window"),
  };
  return { calls, channel, windows, request: () => request?.() };
}

function doc(dirty: boolean) {
  const state = { dirty, name: null as string | null, saves: 0, saveResult: true as boolean | "throw" };
  return {
    state,
    dirty: () => state.dirty,
    name: () => state.name,
    untitled: () => "Untitled",
    save: async () => {
      state.saves++;
      if (state.saveResult === "throw") throw new Error("disk full");
      if (state.saveResult) state.dirty = false;
      return state.saveResult;
    },
  };
}

const settle = () => new Promise((r) => setTimeout(r, 0));

describe("CloseGuard", () => {
  it("sends the guard once on mount and then only when it changes", async () => {
    const s = shell();
    const guard = new CloseGuard({ channel: s.channel, windows: s.windows, ...doc(false) });
    guard.install();
    guard.syncDirty(false);
    guard.syncDirty(true);
    guard.syncDirty(true);
    guard.syncDirty(false);
    await settle();
    expect(s.calls).toEqual(["guard false", "guard true", "guard false"]);
  });

  it("a clean document closes at once on a close request", async () => {
    const s = shell();
    const guard = new CloseGuard({ channel: s.channel, windows: s.windows, ...doc(false) });
    guard.install();
    s.calls.length = 0;
    s.request();
    await settle();
    expect(s.calls).toEqual(["guard false", "close window"]);
  });

  it.each([
    ["discard", "proceed", 0],
    ["cancel", "cancel", 0],
    ["save", "proceed", 1],
  ] as const)("choosing %s answers %s", async (choice, result, saves) => {
    const d = doc(true);
    const s = shell();
    const guard = new CloseGuard({ channel: s.channel, windows: s.windows, ...d });
    const asked = guard.ensureSaved();
    expect(guard.prompt()).toEqual({ kind: "save", name: "Untitled" });
    guard.choose(choice);
    expect(await asked).toBe(result);
    expect(guard.prompt()).toBeNull();
    expect(d.state.saves).toBe(saves);
  });

  it.each([
    ["fails", false],
    ["throws", "throw"],
  ] as const)("a save that %s keeps the window", async (_what, outcome) => {
    const d = doc(true);
    d.state.saveResult = outcome;
    const s = shell();
    const guard = new CloseGuard({ channel: s.channel, windows: s.windows, ...d });
    guard.install();
    s.calls.length = 0;
    s.request();
    await settle();
    guard.choose("save");
    await settle();
    expect(s.calls).toEqual(["cancelled"]);
  });

  it("an edit made while saving keeps the window open", async () => {
    const d = doc(true);
    const guard = new CloseGuard({ channel: null, windows: null, ...d, save: async () => true });
    const asked = guard.ensureSaved();
    guard.choose("save");
    expect(await asked).toBe("cancel");
  });

  it("a second close request while asking answers cancelled at once; the dialog still decides", async () => {
    const d = doc(true);
    d.state.name = "Deck.pptx";
    const s = shell();
    const guard = new CloseGuard({ channel: s.channel, windows: s.windows, ...d });
    guard.install();
    s.calls.length = 0;
    s.request();
    await settle();
    expect(guard.prompt()).toEqual({ kind: "save", name: "Deck.pptx" });
    s.request();
    await settle();
    expect(s.calls).toEqual(["cancelled"]);
    guard.choose("discard");
    await settle();
    expect(s.calls).toEqual(["cancelled", "guard false", "close window"]);
  });

  it("clears the guard and waits for the shell before closing its window", async () => {
    const order: string[] = [];
    let release: () => void = () => undefined;
    const s = shell();
    const channel: CloseGuardChannel = {
      ...s.channel,
      setGuard: (on) => {
        order.push(`guard ${on}`);
        return on ? Promise.resolve() : new Promise<void>((r) => (release = r));
      },
      onCloseRequested: s.channel.onCloseRequested,
    };
    const windows: WindowService = { ...s.windows, closeWindow: async () => void order.push("close") };
    const guard = new CloseGuard({ channel, windows, ...doc(false) });
    guard.install();
    s.request();
    await settle();
    expect(order).toEqual(["guard false", "guard false"]);
    release();
    await settle();
    expect(order).toEqual(["guard false", "guard false", "close"]);
  });

  it("a failing shell changes nothing on the page", async () => {
    const s = shell({ failGuard: true });
    const guard = new CloseGuard({ channel: s.channel, windows: s.windows, ...doc(false) });
    guard.install();
    s.request();
    await settle();
    expect(s.calls).toEqual(["guard false", "guard false", "close window"]);
  });

  it("the page's own close goes to the framework where the shell guards; elsewhere it asks first", async () => {
    const s = shell();
    const guarded = new CloseGuard({ channel: s.channel, windows: s.windows, ...doc(true) });
    await guarded.closeWindow();
    expect(guarded.prompt()).toBeNull();
    expect(s.calls).toEqual(["close window"]);

    const t = shell();
    const plain = new CloseGuard({ channel: null, windows: t.windows, ...doc(true) });
    const closing = plain.closeWindow();
    expect(plain.prompt()?.kind).toBe("save");
    plain.choose("cancel");
    await closing;
    expect(t.calls).toEqual([]);
  });

  it("opening a dialog while another shows settles the earlier one as cancelled", async () => {
    const guard = new CloseGuard({ channel: null, windows: null, ...doc(true) });
    const first = guard.ensureSaved();
    const name = guard.askName("Deck");
    expect(await first).toBe("cancel");
    expect(guard.prompt()).toEqual({ kind: "name", initial: "Deck" });
    guard.submitName("Talk");
    expect(await name).toBe("Talk");
  });

  it("new documents open in new windows where there are windows, else after the question", async () => {
    const s = shell();
    const newFile = vi.fn(async () => undefined);
    await new CloseGuard({ channel: s.channel, windows: s.windows, ...doc(true) }).runNew(newFile);
    expect(s.calls).toEqual(["new window"]);
    const plain = new CloseGuard({ channel: null, windows: null, ...doc(true) });
    const run = plain.runOpen(newFile);
    plain.choose("discard");
    await run;
    expect(newFile).toHaveBeenCalledTimes(1);
  });
});
