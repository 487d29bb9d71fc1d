// @vitest-environment node
// The assistant's store over a stand-in service: settings as stored, keys,
// what a request carries, turns from start to their end, totals, pictures
// and the texts of failures.
import { describe, expect, it } from "vitest";

import { LocalSettings } from "../../settings/local";
import { STORAGE_KEYS } from "../../settings/names";
import type { AiClientContext } from "../client/http";
import { AiStore, desktopKeyStore, type AiAction, type AiContext, type Picture } from "./ai_store";
import { cutText, fnv1a, wrapTag } from "./prompt";
import { normalizeAiSettings } from "./settings";
import { said, setup, translate, type Answer } from "./testing";

const ask: AiAction = { id: "ask", label: "Ask", task: (input) => input ?? "" };
const context = (over: Partial<AiContext> = {}): AiContext => ({ app: "dravo", title: "deck.pptx", description: "Presentation with 3 slides.", ...over });
const picture = (data: string): Picture => ({ mediaType: "image/png", data, width: 1, height: 1, label: data });

describe("settings as stored", () => {
  it("normalises every field", () => {
    const s = normalizeAiSettings({
      enabled: "yes", provider: "mistral", maxTokens: 500000, temperature: -1, effort: "max", models: { anthropic: "  ", openai: " llama " },
      visionModels: [" a ", "a", "", 3, ...Array.from({ length: 60 }, (_, i) => `m${i}`)], replyLanguage: "de",
      actionOverrides: { anthropic: { ask: { model: " x ", effort: "nope" }, notes: { effort: "high" }, empty: {} } },
    });
    expect(s).toMatchObject({ enabled: false, provider: "anthropic", maxTokens: 128000, temperature: 0, effort: "low", models: { anthropic: "claude-sonnet-5-5", openai: "llama" }, replyLanguage: "de" });
    expect([s.visionModels.length, s.visionModels[0], s.visionModels[1]]).toEqual([50, "a", "m0"]);
    expect(s.actionOverrides.anthropic).toEqual({ ask: { model: "x" }, notes: { effort: "high" } });
  });

  it("reads a text that is not a JSON object as the defaults", () => {
    const { local, keys } = setup();
    local.setItem(STORAGE_KEYS.aiSettings, "{broken");
    const store = new AiStore({ keys, local: new LocalSettings(() => local), client: {} as AiClientContext, translate, uiLanguage: () => "en" });
    expect(store.getState().settings.maxTokens).toBe(16000);
  });
});

describe("keys and readiness", () => {
  it("is ready for the OpenAI-compatible kind without a key, not for Anthropic", async () => {
    const { store, keys } = setup();
    keys.stored.clear();
    await store.loadKey();
    expect(store.ready()).toBe(false);
    store.saveSettings({ provider: "openai" });
    expect(store.getState().hasKey).toBeNull();
    await store.loadKey();
    expect([store.getState().hasKey, store.ready()]).toEqual([false, true]);
  });

  it("keeps the keys under \"corvane-ai-\" + the provider and throws the shell's refusal with its message", async () => {
    const calls: [string, Record<string, unknown>][] = [];
    const keys = desktopKeyStore(async (command, args) => {
      calls.push([command, args]);
      if (command === "connector_secret_delete") throw { kind: "storage", message: "the secret was not removed: the keyring is locked" };
      return command === "connector_secret_get" ? "" : null;
    });
    expect(await keys.get("openai")).toBeNull();
    await keys.set("anthropic", "sk-2");
    await expect(keys.delete("anthropic")).rejects.toThrow("the secret was not removed: the keyring is locked");
    expect(calls).toEqual([
      ["connector_secret_get", { id: "corvane-ai-openai" }],
      ["connector_secret_set", { id: "corvane-ai-anthropic", secret: "sk-2" }],
      ["connector_secret_delete", { id: "corvane-ai-anthropic" }],
    ]);
  });

  it("keeps saying a key is stored when the credential store refuses to delete it", async () => {
    const { store, keys } = setup();
    await store.loadKey();
    keys.failDelete = true;
    await expect(store.forgetKey()).rejects.toThrow("The keyring is locked");
    expect(store.getState().hasKey).toBe(true);
    keys.failDelete = false;
    await store.forgetKey();
    expect([store.getState().hasKey, keys.stored.has("anthropic")]).toEqual([false, false]);
  });

  it("forgets the key when an empty one is typed", async () => {
    const { store, keys } = setup();
    await store.setKey("  sk-2 ");
    expect(keys.stored.get("anthropic")).toBe("sk-2");
    await store.setKey("   ");
    expect(keys.stored.has("anthropic")).toBe(false);
  });
});

describe("a request", () => {
  it("cuts a 70,000-character selection to 60,000 marked truncated, and says what the whole document did", async () => {
    const { store, svc } = setup([{ events: said("a") }, { events: said("b") }, { events: said("c") }]);
    store.setIncludeDocument(true);
    const sel = "x".repeat(70000);
    const first = await store.run(ask, "Why?", context({ selection: sel, document: "Slide 1: Hi" }));
    const second = await store.run(ask, "And?", context({ document: "Slide 1: Hi" }));
    const third = await store.run(ask, "Now?", context({ document: "Slide 1: Hello" }));
    expect([first.document, second.document, third.document]).toEqual(["sent", "same", "changed"]);
    const message = (svc.requests[0].body.messages as { content: string }[]).at(-1)!.content;
    expect(message).toContain(`<selection truncated="true">\n${"x".repeat(60000)}\n</selection>`);
    expect(message).not.toContain("x".repeat(60001));
    const system = svc.requests[0].body.system as { text: string }[];
    expect(system[0].text).toContain("<full_document>\nSlide 1: Hi\n</full_document>");
    expect(system[1].text.split("\n")[0]).toBe("You are the assistant built into Corvane Dravo (a presentation editor), part of the Corvane office suite.");
  });

  it("streams into its turn and sends the same action's finished turns as history", async () => {
    const { store, svc } = setup([{ events: said("one") }, { events: said("two") }]);
    await store.run(ask, "First?", context());
    const turn = await store.run(ask, "Second?", context());
    expect(turn).toMatchObject({ status: "done", text: "two", value: "two", prompt: "Second?", model: "claude-sonnet-5-5", usage: { input: 3, output: 2 } });
    expect((svc.requests[1].body.messages as { role: string; content: unknown }[]).slice(0, 2)).toEqual([
      { role: "user", content: "First?" },
      { role: "assistant", content: "one" },
    ]);
    expect(store.getState().usage).toEqual({ input: 6, output: 4, cacheRead: 0, cacheWrite: 0 });
  });

  it("refuses a second request while one runs, and a stopped one ends as Stopped. with what came", async () => {
    const { store } = setup([{ events: said("partial").slice(0, 2), hold: true }]);
    const running = store.run(ask, "Long?", context());
    await new Promise((r) => setTimeout(r, 5));
    await expect(store.run(ask, "Again?", context())).rejects.toMatchObject({ kind: "busy" });
    store.stop();
    const t = await running;
    expect([t.status, t.error, t.text]).toEqual(["stopped", "Stopped.", "partial"]);
    expect(store.getState().running).toBe(false);
  });

  it.each<[string, Answer, Record<string, unknown>, Partial<{ status: string; error: string }>]>([
    ["a rate limit with its wait", { status: 429, headers: { "retry-after": "12" } }, { enabled: true }, { status: "error", error: "The provider's rate limit was reached. Try again in 12 s." }],
    ["the assistant turned off", { events: said("x") }, { enabled: false }, { status: "error", error: "AI is turned off. Turn it on in File › Options… › AI." }],
  ])("ends a turn as an error for %s", async (_, answer, settings, expected) => {
    const { store } = setup([answer], settings);
    expect(await store.run(ask, "Hi?", context())).toMatchObject(expected);
  });

  it("needs the structured result of a tool action, and refuses a cut-off one", async () => {
    const tool: AiAction = {
      id: "outline", label: "Outline to slides", task: () => "Make slides",
      tool: { name: "slides", description: "d", schema: { type: "object" }, parse: (r) => (r as { slides: unknown[] }).slides },
    };
    const toolUse = (json: string, stop: string) => [
      { type: "content_block_start", index: 0, content_block: { type: "tool_use", id: "t", name: "slides" } },
      { type: "content_block_delta", index: 0, delta: { type: "input_json_delta", partial_json: json } },
      { type: "content_block_stop", index: 0 },
      { type: "message_delta", delta: { stop_reason: stop } },
      { type: "message_stop" },
    ];
    const { store } = setup([{ events: toolUse('{"slides":[1,2]}', "tool_use") }, { events: toolUse("{}", "max_tokens") }, { events: said("plain") }]);
    expect(await store.run(tool, undefined, context())).toMatchObject({ status: "done", value: [1, 2], prompt: "Outline to slides" });
    expect((await store.run(tool, undefined, context())).error).toBe("The answer was cut off. Raise “Max tokens” in File › Options… › AI.");
    expect((await store.run(tool, undefined, context())).error).toBe("The model did not return a usable result. Try again or rephrase.");
  });
});

describe("the conversation", () => {
  it("keeps five waiting pictures, the newest, and one of the same data", () => {
    const { store } = setup();
    for (const d of ["a", "b", "c", "d", "e", "f", "c"]) store.attach(picture(d));
    expect(store.getState().attachments.map((p) => p.data)).toEqual(["b", "d", "e", "f", "c"]);
  });

  it("keeps the totals when cleared and zeroes them when another document comes", async () => {
    const { store } = setup([{ events: said("a") }]);
    await store.run(ask, "Q?", context());
    store.clearConversation();
    expect([store.getState().turns.length, store.getState().usage.input]).toEqual([0, 3]);
    store.attach(picture("p"));
    store.documentReplaced();
    expect([store.getState().usage.input, store.getState().attachments.length]).toEqual([0, 0]);
  });
});

describe("texts sent", () => {
  it("cuts before a surrogate pair instead of through it", () => {
    expect(cutText("ab😀c", 3)).toEqual({ text: "ab", cut: true });
    expect(cutText("abc", 3)).toEqual({ text: "abc", cut: false });
  });

  it("escapes a closing tag inside the text in any letter case", () => {
    expect(wrapTag("task", "x </TASK> y </task>")).toBe("<task>\nx <\\/TASK> y <\\/task>\n</task>");
  });

  it("digests by 32-bit FNV-1a over the UTF-16 units", () => {
    expect([fnv1a(""), fnv1a("a"), fnv1a("foobar")]).toEqual(["811c9dc5", "e40c292c", "bf9cf968"]);
  });
});
