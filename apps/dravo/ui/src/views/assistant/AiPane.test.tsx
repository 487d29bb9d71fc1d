// The assistant's pane over the store and a stand-in service: what is
// offered while the assistant is off, chips and Send, Escape during a turn,
// Stop, the export and its notes.
import { act } from "react";
import type { Root } from "react-dom/client";
import { describe, expect, it, vi } from "vitest";

import type { AiContext } from "../../platform/assistant/store/ai_store";
import { said, setup, type Answer } from "../../platform/assistant/store/testing";
import { AiPane, type AiAdapter, type PaneAction, type PaneFiles } from "./AiPane";
import { withTestRoot } from "../../platform/testing/react_root";

let root: Root;
let host: HTMLDivElement;
withTestRoot((made) => ({ host, root } = made));

const notes: PaneAction = { id: "notes", label: "Speaker notes for this slide", task: () => "Write notes" };
const outline: PaneAction = { id: "outline", label: "Outline to slides", input: { placeholder: "Topic", required: true }, task: (i) => `Slides on ${i}` };
const ask: PaneAction = { id: "ask", label: "Ask", input: { placeholder: "", required: true }, task: (i) => i ?? "" };

function adapter(): AiAdapter {
  return {
    actions: () => [outline, notes],
    freeQuestion: () => ask,
    attachSources: () => [],
    context: (): AiContext => ({ app: "dravo", title: "deck.pptx", selectionLabel: "slide 1 of 2" }),
    anchor: () => ({ slide: 1 }),
    selectionLabel: () => "slide 1 of 2",
    documentSize: () => 120,
    appName: () => "Corvane Dravo",
    subscribe: () => () => undefined,
  };
}

async function mount(answers: Answer[], settings: Record<string, unknown> = { enabled: true }, files: Partial<PaneFiles> = {}) {
  const s = setup(answers, settings);
  await s.store.loadKey();
  const f: PaneFiles = { download: vi.fn(), copyText: vi.fn(async () => undefined), ...files };
  await act(async () => root!.render(<AiPane store={s.store} adapter={adapter()} files={f} providerName="Anthropic" />));
  const q = <T extends Element>(sel: string) => host!.querySelector<T>(sel);
  const button = (text: string) => [...host!.querySelectorAll("button")].find((b) => b.textContent === text) as HTMLButtonElement | undefined;
  const settle = () => act(async () => void (await new Promise((r) => setTimeout(r, 20))));
  return { ...s, files: f, q, button, settle };
}

const typeInto = (el: HTMLTextAreaElement, text: string) =>
  act(() => {
    Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, "value")!.set!.call(el, text);
    el.dispatchEvent(new Event("input", { bubbles: true }));
  });

describe("the assistant's pane", () => {
  it("offers only the settings while the assistant is off", async () => {
    const p = await mount([], { enabled: false });
    expect(p.q("[data-testid=ai-not-ready]")?.textContent).toContain("The AI assistant is off.");
    expect(p.button("AI settings…")).toBeDefined();
    expect([p.button("Speaker notes for this slide")!.disabled, p.q<HTMLTextAreaElement>("textarea")!.disabled, p.button("Send")!.disabled]).toEqual([true, true, true]);
  });

  it("runs a chip without input at once, keeps Send off for an empty prompt, and makes a chip with input pending", async () => {
    const p = await mount([{ events: said("Notes here.") }, { events: said("Slides.") }]);
    expect(p.button("Send")!.disabled).toBe(true);
    await act(async () => p.button("Speaker notes for this slide")!.click());
    await p.settle();
    expect(p.store.getState().turns.map((t) => [t.prompt, t.status, t.text])).toEqual([["Speaker notes for this slide", "done", "Notes here."]]);
    await act(async () => p.button("Outline to slides")!.click());
    expect(p.button("Outline to slides")!.getAttribute("aria-pressed")).toBe("true");
    expect(p.q<HTMLTextAreaElement>("textarea")!.placeholder).toBe("Topic");
    await typeInto(p.q<HTMLTextAreaElement>("textarea")!, "  rivers ");
    await act(async () => p.button("Send")!.click());
    await p.settle();
    expect(p.store.getState().turns[1].prompt).toBe("Outline to slides: rivers");
    expect(p.q<HTMLTextAreaElement>("textarea")!.value).toBe("");
  });

  it("stays open on Escape while a turn streams, and Stop ends it as Stopped.", async () => {
    const p = await mount([{ events: said("partial").slice(0, 2), hold: true }]);
    act(() => p.store.openPanel());
    await typeInto(p.q<HTMLTextAreaElement>("textarea")!, "Why?");
    await act(async () => p.button("Send")!.click());
    await p.settle();
    await act(async () => p.q("[data-testid=ai-pane]")!.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true })));
    expect(p.store.getState().panelOpen).toBe(true);
    await act(async () => p.button("Stop")!.click());
    await p.settle();
    expect(p.q("[data-testid=ai-turn]")?.getAttribute("data-status")).toBe("stopped");
    expect(p.q("[data-testid=ai-turn]")?.textContent).toContain("Stopped.");
    await act(async () => p.q("[data-testid=ai-pane]")!.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true })));
    expect(p.store.getState().panelOpen).toBe(false);
  });

  it.each<[string, Partial<PaneFiles>, string | null, boolean]>([
    ["saves through the shell", { exportFile: vi.fn(async () => "/tmp/x.md") }, "Conversation saved.", false],
    ["shows no note when the save dialog is cancelled", { exportFile: vi.fn(async () => null) }, null, false],
    ["downloads where the shell cannot save", { exportFile: vi.fn(async () => Promise.reject(new Error("not here"))) }, "Conversation saved.", true],
  ])("%s", async (_, files, note, downloaded) => {
    const p = await mount([{ events: said("A.") }], { enabled: true }, files);
    await act(async () => p.button("Speaker notes for this slide")!.click());
    await p.settle();
    await act(async () => p.button("Save conversation…")!.click());
    await p.settle();
    expect(p.q("[role=status]")?.textContent ?? null).toBe(note);
    expect((p.files.download as ReturnType<typeof vi.fn>).mock.calls.length > 0).toBe(downloaded);
    if (files.exportFile && !downloaded) {
      const [name, base64, filter, ext] = (files.exportFile as ReturnType<typeof vi.fn>).mock.calls[0];
      expect([name, filter, ext]).toEqual([expect.stringMatching(/^ai-conversation-\d{4}-\d\d-\d\d\.md$/), "Markdown", "md"]);
      expect(new TextDecoder().decode(Uint8Array.from(atob(base64), (c) => c.charCodeAt(0)))).toContain("## 1. Speaker notes for this slide");
    }
  });
});
