// The assistant in the shipped page with the real core and a loopback
// provider speaking both services' streams (the Messages API's events and
// chat completion chunks, split mid-line and between CR and LF): Mod+Shift+A
// and the pane,
// forty outline slides inserted after the current one as one undo step,
// forty-one refused, Escape while streaming, Stop, and what each request
// carried. The key comes from the shell's secret commands and is never kept
// by the page.
import { createServer, type IncomingMessage, type Server } from "node:http";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";

import { launchBrowser, openPage } from "./harness.mjs";

const KEY = "sk-loopback-7";

interface Logged {
  readonly path: string;
  readonly headers: IncomingMessage["headers"];
  readonly body: Record<string, unknown>;
}

let provider: Server;
let base = "";
let browser: Browser;
const log: Logged[] = [];
const held = new Set<() => void>();

const event = (type: string, data: object) => `event: ${type}\ndata: ${JSON.stringify({ type, ...data })}\n\n`;
const slidesOf = (n: number) => ({ slides: Array.from({ length: n }, (_, i) => ({ title: `Point ${i + 1}`, bullets: ["- a", "b"], notes: "" })) });

/** The chat completions stream: the structured answer's JSON as content in pieces, CR LF and CR line ends among them. */
function chatAnswer(body: Record<string, unknown>): { pieces: string[]; hold: boolean } {
  const n = Number(/(\d+) points/.exec(JSON.stringify(body.messages))?.[1] ?? 3);
  const json = JSON.stringify(slidesOf(n));
  const chunk = (delta: object, finish: string | null = null) => `data: ${JSON.stringify({ model: String(body.model), choices: [{ index: 0, delta, finish_reason: finish }] })}`;
  const third = Math.floor(json.length / 3);
  return {
    hold: false,
    pieces: [
      chunk({ role: "assistant", content: "" }) + "\r\n\r\n",
      chunk({ content: json.slice(0, third) }) + "\r\r",
      chunk({ content: json.slice(third, 2 * third) }) + "\r\n",
      "\r\n" + chunk({ content: json.slice(2 * third) }) + "\n\n",
      chunk({}, "stop") + "\n\n",
      "data: [DONE]\n\n",
    ],
  };
}

/** The stream for a request: a tool answer for the outline (its size read from the topic), a held text stream for "HOLD", else a short text. */
function answer(body: Record<string, unknown>): { pieces: string[]; hold: boolean } {
  const text = JSON.stringify(body.messages);
  const start = event("message_start", { message: { model: String(body.model), usage: { input_tokens: 10, output_tokens: 1 } } });
  const end = [event("message_delta", { delta: { stop_reason: "end_turn" }, usage: { output_tokens: 5 } }), event("message_stop", {})];
  const tools = body.tools as { name: string }[] | undefined;
  if (tools?.[0]?.name === "create_slides") {
    const n = Number(/(\d+) points/.exec(text)?.[1] ?? 3);
    const json = JSON.stringify(slidesOf(n));
    // The tool's JSON in two pieces, the second split again between CR and LF of its event.
    const cut = Math.floor(json.length / 2);
    const second = event("content_block_delta", { index: 0, delta: { type: "input_json_delta", partial_json: json.slice(cut) } }).replace(/\n\n$/, "\r\n\r\n");
    return {
      hold: false,
      pieces: [
        start,
        event("content_block_start", { index: 0, content_block: { type: "tool_use", id: "t1", name: "create_slides", input: {} } }),
        event("content_block_delta", { index: 0, delta: { type: "input_json_delta", partial_json: json.slice(0, cut) } }),
        second.slice(0, second.length - 3),
        second.slice(second.length - 3),
        event("content_block_stop", { index: 0 }),
        event("message_delta", { delta: { stop_reason: "tool_use" }, usage: { output_tokens: 50 } }),
        event("message_stop", {}),
      ],
    };
  }
  const delta = (t: string) => event("content_block_delta", { index: 0, delta: { type: "text_delta", text: t } });
  if (text.includes("HOLD")) return { hold: true, pieces: [start, delta("Thinking about it")] };
  return { hold: false, pieces: [start, delta("Fine."), ...end] };
}

beforeAll(async () => {
  provider = createServer((req, res) => {
    const cors = {
      "access-control-allow-origin": "*",
      "access-control-allow-headers": "content-type, authorization, x-api-key, anthropic-version, anthropic-dangerous-direct-browser-access",
      "access-control-allow-methods": "GET, POST",
    };
    if (req.method === "OPTIONS") return void res.writeHead(204, cors).end();
    let raw = "";
    req.on("data", (c) => (raw += c));
    req.on("end", () => {
      const body = raw ? (JSON.parse(raw) as Record<string, unknown>) : {};
      log.push({ path: req.url ?? "", headers: req.headers, body });
      const { pieces, hold } = req.url === "/v1/chat/completions" ? chatAnswer(body) : answer(body);
      res.writeHead(200, { ...cors, "content-type": "text/event-stream" });
      for (const p of pieces) res.write(p);
      if (!hold) return void res.end();
      const finish = () => res.end();
      held.add(finish);
      res.on("close", () => held.delete(finish));
    });
  });
  await new Promise<void>((ok) => provider.listen(0, "127.0.0.1", ok));
  base = `http://127.0.0.1:${(provider.address() as { port: number }).port}`;
  browser = await launchBrowser();
});
afterAll(async () => {
  for (const f of held) f();
  await browser?.close();
  await new Promise((ok) => provider?.close(ok));
});
beforeEach(() => {
  log.length = 0;
});

async function withWindow(f: (page: Page) => Promise<void>, settings: object = { enabled: true, baseUrls: { anthropic: base } }, viewport = { width: 1200, height: 800 }) {
  const secrets = new Map<string, string>([["corvane-ai-anthropic", KEY]]);
  const o = await openPage(browser, {
    viewport,
    commands: {
      connector_secret_get: (a: { id: string }) => ({ ok: secrets.get(a.id) ?? null }),
      connector_secret_set: (a: { id: string; secret: string }) => (secrets.set(a.id, a.secret), { ok: null }),
      connector_secret_delete: (a: { id: string }) => (secrets.delete(a.id), { ok: null }),
    },
  });
  try {
    await o.page.addInitScript((settings: string) => localStorage.setItem("corvane.ai.settings", settings), JSON.stringify(settings));
    await o.page.reload();
    await o.page.getByTestId("canvas-area").waitFor();
    await o.page.getByTestId("slide-count").filter({ hasText: "1" }).waitFor();
    await f(o.page);
    // The key never reaches the page's storage.
    expect(await o.page.evaluate(() => JSON.stringify({ ...localStorage }))).not.toContain(KEY);
  } finally {
    await o.close();
  }
}

async function openPane(page: Page) {
  await page.getByTestId("canvas-area").click({ position: { x: 5, y: 5 } });
  await page.keyboard.press("Control+Shift+A");
  await page.getByTestId("ai-pane").waitFor();
}

async function outline(page: Page, topic: string) {
  await page.locator('[data-action="outline"]').click();
  await page.getByLabel("Ask the assistant").fill(topic);
  await page.keyboard.press("Enter");
  await page.locator('[data-testid="ai-turn"]:not([data-status="streaming"])').last().waitFor();
}

describe("the assistant in the compact layout", () => {
  it("opens from the command bar's Assistant button and Mod+Shift+A at 800 px wide, and Options from the top bar", async () => {
    await withWindow(
      async (page) => {
        await page.getByTestId("command-bar").waitFor();
        const pane = page.getByTestId("ai-pane");
        const assistant = page.getByTestId("command-bar").getByRole("button", { name: "Assistant" });
        await assistant.click();
        await pane.waitFor();
        await expect.poll(() => assistant.getAttribute("aria-pressed")).toBe("true");
        // Opening puts the focus in the prompt, and its answer can be read in full above the bar.
        await expect.poll(() => page.evaluate(() => document.activeElement?.getAttribute("aria-label"))).toBe("Ask the assistant");
        const bar = (await page.getByTestId("command-bar").boundingBox())!;
        const send = (await pane.getByRole("button", { name: "Send" }).boundingBox())!;
        expect(send.y + send.height).toBeLessThanOrEqual(bar.y + 0.5);
        await assistant.click();
        await pane.waitFor({ state: "detached" });

        await page.getByTestId("canvas-area").click({ position: { x: 5, y: 5 } });
        await page.keyboard.press("Control+Shift+A");
        await pane.waitFor();
        await page.keyboard.press("Control+Shift+A");
        await pane.waitFor({ state: "detached" });

        await page.getByTestId("compact-more").click();
        await page.getByTestId("compact-more-sheet").getByRole("menuitem", { name: "Options" }).click();
        await page.getByRole("dialog", { name: "Options" }).waitFor();
      },
      undefined,
      { width: 800, height: 800 },
    );
  });
});

describe("the assistant in the window", () => {
  it("inserts forty outline slides after the current one, the first selected, and one Ctrl+Z removes them all", async () => {
    await withWindow(async (page) => {
      await openPane(page);
      await outline(page, "Energy in 40 points");
      const request = log.find((l) => l.path === "/v1/messages")!;
      expect(request.headers["x-api-key"]).toBe(KEY);
      expect((request.body.tools as { name: string }[])[0].name).toBe("create_slides");
      expect(await page.getByTestId("ai-outline-preview").locator("li").count()).toBe(40);
      await page.getByRole("button", { name: "Insert slides" }).click();
      await page.getByText("Inserted 40 slides.").waitFor();
      await expect.poll(() => page.getByTestId("slide-count").textContent()).toBe("Slide 2 of 41");

      await page.getByTestId("canvas-area").click({ position: { x: 5, y: 5 } });
      await page.keyboard.press("Control+Z");
      await expect.poll(() => page.getByTestId("slide-count").textContent()).toBe("Slide 1 of 1");
    });
  });

  it("takes the outline from an OpenAI-compatible local server as well", async () => {
    await withWindow(
      async (page) => {
        await openPane(page);
        await outline(page, "Water in 3 points");
        const request = log.find((l) => l.path === "/v1/chat/completions")!;
        expect(request.headers.authorization).toBeUndefined();
        expect((request.body.response_format as { json_schema: { name: string } }).json_schema.name).toBe("create_slides");
        await page.getByRole("button", { name: "Insert slides" }).click();
        await page.getByText("Inserted 3 slides.").waitFor();
        expect(await page.getByTestId("slide-count").textContent()).toBe("Slide 2 of 4");
      },
      { enabled: true, provider: "openai", models: { openai: "llama3.3" }, baseUrls: { openai: `${base}/v1` } },
    );
  });

  it("refuses forty-one slides and changes nothing", async () => {
    await withWindow(async (page) => {
      await openPane(page);
      await outline(page, "Energy in 41 points");
      await page.getByRole("alert").filter({ hasText: "The answer has 41 slides; at most 40 are added" }).waitFor();
      expect(await page.getByRole("button", { name: "Insert slides" }).count()).toBe(0);
      expect(await page.getByTestId("slide-count").textContent()).toBe("Slide 1 of 1");
    });
  });

  it("keeps the pane on Escape while an answer streams, and Stop ends the turn as stopped", async () => {
    await withWindow(async (page) => {
      await openPane(page);
      await page.getByLabel("Ask the assistant").fill("HOLD on");
      await page.keyboard.press("Enter");
      await page.getByText("Thinking about it").waitFor();
      await page.keyboard.press("Escape");
      expect(await page.getByTestId("ai-pane").isVisible()).toBe(true);
      await page.getByRole("button", { name: "Stop" }).click();
      await page.locator('[data-testid="ai-turn"][data-status="stopped"]').getByText("Stopped.").first().waitFor();
      // Once nothing runs, Escape closes it, and Mod+Shift+A brings it back.
      await page.getByLabel("Ask the assistant").focus();
      await page.keyboard.press("Escape");
      await expect.poll(() => page.getByTestId("ai-pane").count()).toBe(0);
      await page.keyboard.press("Control+Shift+A");
      await page.getByTestId("ai-pane").waitFor();
      // The Home tab's Assistant button shows the pane's state and toggles it; so does the status chip.
      const button = page.getByRole("button", { name: "Assistant", exact: true });
      expect(await button.getAttribute("aria-pressed")).toBe("true");
      await button.click();
      await expect.poll(() => page.getByTestId("ai-pane").count()).toBe(0);
      expect(await button.getAttribute("aria-pressed")).toBe("false");
      await page.getByTestId("ai-chip").click();
      await page.getByTestId("ai-pane").waitFor();
    });
  });
});
