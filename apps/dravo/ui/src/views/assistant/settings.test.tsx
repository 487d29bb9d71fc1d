// The AI settings page and the Options dialog over the assistant's store and
// a stand-in service: the draft, the key field, the base URL check, the
// connection test's lines, forgetting a key, Save and Cancel, and the
// dialog's pages.
import { act } from "react";
import type { Root } from "react-dom/client";
import { describe, expect, it, vi } from "vitest";

import { STORAGE_KEYS } from "../../platform/settings/names";
import { said, setup, type Answer } from "../../platform/assistant/store/testing";
import { AiSettingsForm, DESKTOP_DOWNLOADS_URL } from "./AiSettingsForm";
import { SettingsDialog } from "./SettingsDialog";
import { withTestRoot } from "../../platform/testing/react_root";

let root: Root;
let host: HTMLDivElement;
withTestRoot((made) => ({ host, root } = made));

function render(node: React.ReactNode) {
  act(() => root!.render(node));
  const button = (text: string) => [...host!.querySelectorAll("button")].find((b) => b.textContent === text) as HTMLButtonElement | undefined;
  const field = <T extends HTMLElement>(label: string) => {
    const l = [...host!.querySelectorAll("label")].find((x) => x.textContent === label);
    return (l?.htmlFor ? host!.querySelector(`#${CSS.escape(l.htmlFor)}`) : host!.querySelector(`[aria-label="${label}"]`)) as T | null;
  };
  const settle = () => act(async () => void (await new Promise((r) => setTimeout(r, 20))));
  return { host: host!, button, field, settle };
}

function change(el: HTMLInputElement | HTMLSelectElement, value: string) {
  act(() => {
    const proto = el instanceof HTMLSelectElement ? HTMLSelectElement.prototype : HTMLInputElement.prototype;
    Object.getOwnPropertyDescriptor(proto, "value")!.set!.call(el, value);
    el.dispatchEvent(new Event(el instanceof HTMLSelectElement ? "change" : "input", { bubbles: true }));
  });
}

async function form(answers: Answer[] = [], settings: Record<string, unknown> = { enabled: true }) {
  const s = setup(answers, settings);
  await s.store.loadKey();
  const done = vi.fn();
  return { ...s, done, ...render(<AiSettingsForm store={s.store} onDone={done} />) };
}

const result = (host: HTMLElement) => host.querySelector('[data-testid="ai-settings-result"]')?.textContent ?? null;

describe("the AI settings page", () => {
  it("never shows a stored key, and saving without typing one keeps it", async () => {
    const f = await form();
    const key = f.field<HTMLInputElement>("API key")!;
    expect([key.type, key.value, key.placeholder, key.autocomplete]).toEqual(["password", "", "Saved on this device – type to replace", "off"]);
    change(f.field<HTMLInputElement>("Max tokens")!, "2000");
    await act(async () => f.button("Save")!.click());
    await f.settle();
    expect(f.done).toHaveBeenCalledOnce();
    expect([f.keys.stored.get("anthropic"), f.store.getState().settings.maxTokens]).toEqual(["sk-1", 2000]);
  });

  it("stores a typed key for the chosen provider on Save, and Cancel stores nothing", async () => {
    const f = await form();
    const before = f.local.getItem(STORAGE_KEYS.aiSettings);
    change(f.field<HTMLSelectElement>("Provider")!, "openai");
    change(f.field<HTMLInputElement>("API key")!, "sk-typed");
    await act(async () => f.button("Cancel")!.click());
    await f.settle();
    expect([f.local.getItem(STORAGE_KEYS.aiSettings), f.keys.stored.has("openai"), f.done.mock.calls.length]).toEqual([before, false, 1]);

    await act(async () => f.button("Save")!.click());
    await f.settle();
    expect([f.store.getState().settings.provider, f.keys.stored.get("openai"), f.keys.stored.get("anthropic")]).toEqual(["openai", "sk-typed", "sk-1"]);
  });

  it("opens the model id field with a model that is not built in when switching to that provider", async () => {
    const f = await form([], { enabled: true, models: { openai: "llama3.3:70b" } });
    expect(f.field("Model id")).toBeNull();
    change(f.field<HTMLSelectElement>("Provider")!, "openai");
    expect(f.field<HTMLInputElement>("Model id")!.value).toBe("llama3.3:70b");
    expect(f.field<HTMLInputElement>("API key")!.placeholder).toBe("Optional for local servers");
  });

  it("disables Test and Save for a base URL that does not parse", async () => {
    const f = await form();
    const contacts = () => f.host.querySelector('[data-testid="ai-settings-contacts"]')!.textContent;
    expect(contacts()).toBe("This app will contact https://api.anthropic.com directly when you use an AI action or press Test.");
    change(f.field<HTMLInputElement>("Base URL (advanced)")!, "not an address");
    expect(contacts()).toBe("The base URL is not valid.");
    expect([f.button("Test")!.disabled, f.button("Save")!.disabled]).toEqual([true, true]);
  });

  it.each([
    ["a rejected key", [{ status: 401 }], false, "Test failed – API key: The provider rejected the API key. Check it in File › Options… › AI. (nope)"],
    ["no model list, a working model", [{ status: 404 }, { events: said("OK") }], true, "Connected (the provider offers no model list). claude-sonnet-5-5 answered."],
    ["a list of two and a working model", [{ json: { data: [{ id: "m1" }, { id: "m2" }] } }, { events: said("OK") }], true, "Connected. The provider lists 2 models. claude-sonnet-5-5 answered."],
    ["a list and a failing model", [{ json: { data: [{ id: "m1" }, { id: "m2" }] } }, { status: 429 }], false, "The key works, but claude-sonnet-5-5 failed – rate limit or overload: The provider's rate limit was reached. (nope)"],
  ])("tests the connection: %s", async (_, answers, ok, text) => {
    const f = await form(answers as Answer[]);
    await act(async () => f.button("Test")!.click());
    await f.settle();
    expect(result(f.host)).toBe(text);
    expect(f.host.querySelector('[data-testid="ai-settings-result"]')!.getAttribute("data-ok")).toBe(String(ok));
  });

  it("keeps the key stored and shows the failure when the credential store refuses to forget it", async () => {
    const f = await form();
    f.keys.failDelete = true;
    await act(async () => f.button("Forget key")!.click());
    await f.settle();
    expect(result(f.host)).toBe("The keyring is locked");
    expect([f.store.getState().hasKey, f.field<HTMLInputElement>("API key")!.placeholder]).toEqual([true, "Saved on this device – type to replace"]);
    f.keys.failDelete = false;
    await act(async () => f.button("Forget key")!.click());
    await f.settle();
    expect(result(f.host)).toBe("The key was removed from this device.");
    expect([f.store.getState().hasKey, f.keys.stored.has("anthropic"), f.button("Forget key")!.disabled]).toEqual([false, false, true]);
  });

  it("pins a model to an action the pane announced, and Default removes the pin", async () => {
    const f = await form();
    act(() => f.store.announceActions([{ id: "ask", label: "Ask" }, { id: "notes", label: "Speaker notes for this slide" }]));
    const pin = f.field<HTMLSelectElement>("Model for Speaker notes for this slide")!;
    change(pin, pin.options[2].value);
    await act(async () => f.button("Save")!.click());
    await f.settle();
    expect(f.store.getState().settings.actionOverrides.anthropic).toEqual({ notes: { model: pin.options[2].value } });
  });
});

describe("the Options dialog", () => {
  it("shows the AI and Language pages in the editor and opens on the AI page again", async () => {
    const s = setup();
    const d = render(<SettingsDialog store={s.store} />);
    act(() => s.store.openSettings());
    const tabs = () => [...d.host.querySelectorAll('[role="tab"]')].map((x) => `${x.textContent}${x.getAttribute("aria-selected") === "true" ? "*" : ""}`);
    expect(tabs()).toEqual(["AI*", "Language"]);
    act(() => d.button("Language")!.click());
    expect(tabs()).toEqual(["AI", "Language*"]);
    act(() => d.host.querySelector<HTMLElement>('[role="dialog"]')!.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true })));
    expect(s.store.getState().settingsOpen).toBe(false);
    act(() => s.store.openSettings());
    expect(tabs()).toEqual(["AI*", "Language"]);
    expect(d.host.querySelector('[data-testid="ai-settings"]')).not.toBeNull();
  });

  it("offers the desktop apps where the assistant is not available, and a General page where the application has options", async () => {
    const s = setup();
    const more = vi.fn();
    s.store.moreOptions = more;
    const d = render(<SettingsDialog store={s.store} available={false} />);
    act(() => s.store.openSettings());
    const link = d.host.querySelector<HTMLAnchorElement>('[data-testid="ai-desktop-only"] a')!;
    expect([link.href, link.target, link.rel]).toEqual([DESKTOP_DOWNLOADS_URL, "_blank", "noopener noreferrer"]);
    act(() => d.button("General")!.click());
    act(() => d.button("Open the application's options")!.click());
    expect([more.mock.calls.length, s.store.getState().settingsOpen]).toEqual([1, false]);
  });
});
