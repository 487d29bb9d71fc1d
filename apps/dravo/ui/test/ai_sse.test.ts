// The assistant's stream reader beside Chromium's own EventSource on the
// same bytes, written in awkward pieces: they agree event for event.
import { createServer, type Server } from "node:http";
import { resolve } from "node:path";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { launchBrowser } from "./harness.mjs";
import { uiBundle } from "./ui-bundle.mjs";

const NAMES = ["message_start", "content_block_start", "content_block_delta", "content_block_stop", "message_delta", "message_stop", "ping", "error"];

const anthropic = [
  'event: message_start\ndata: {"type":"message_start","message":{"model":"m"}}\n\n',
  "event: ping\ndata: {}\n\n: a comment\n\n",
  'event: content_block_delta\ndata: {"type":"content_block_delta","delta":{"text":"Gr',
  '\u00fc\u00dfe"}}\r',
  "\n\r\nevent: content_block_stop\r\ndata: {}\r\n\r\n",
  'event: message_stop\ndata: {"type":"message_stop"}\n\n',
];
const chat = [
  'data: {"choices":[{"delta":{"content":"a"}}]}\r\rdata: {"choices":[{"delta":{"co',
  'ntent":"b\\nc"}}]}\n',
  "\ndata: line one\ndata: line two\n\nid: 7\ndata:no space\n\n",
  "data: [DONE]\n\n",
];

let server: Server;
let origin = "";
let browser: Browser;
let page: Page;
const transcripts: Record<string, string[]> = { anthropic, chat };

beforeAll(async () => {
  server = createServer((req, res) => {
    const name = (req.url ?? "").replace(/^\/stream\//, "");
    const pieces = transcripts[name];
    if (!pieces) {
      res.writeHead(200, { "content-type": "text/html" });
      return void res.end("<!doctype html><html><body></body></html>");
    }
    res.writeHead(200, { "content-type": "text/event-stream", "cache-control": "no-store" });
    let i = 0;
    const next = () => {
      if (i === pieces.length) {
        // A last event tells the page that the transcript is over.
        res.write("event: end\ndata: end\n\n");
        return void res.end();
      }
      res.write(pieces[i++]);
      setTimeout(next, 15);
    };
    next();
  });
  await new Promise<void>((r) => server.listen(0, "127.0.0.1", () => r()));
  const a = server.address();
  origin = `http://127.0.0.1:${typeof a === "object" && a ? a.port : 0}`;
  browser = await launchBrowser();
  page = await browser.newPage();
  await page.goto(`${origin}/index.html`);
  await page.addScriptTag({ content: (await uiBundle(resolve(__dirname, "sse-entry.ts"), "Sse")).js });
});
afterAll(async () => {
  await browser?.close();
  server?.close();
});

describe("the stream reader and EventSource", () => {
  it.each(["anthropic", "chat"])("agree on the %s transcript", async (name) => {
    const { ours, theirs } = await page.evaluate(
      async ([url, names]) => {
        const theirs = await new Promise<{ event: string; data: string }[]>((done) => {
          const got: { event: string; data: string }[] = [];
          const es = new EventSource(url);
          for (const n of ["message", ...names]) es.addEventListener(n, (e) => got.push({ event: n, data: (e as MessageEvent).data }));
          es.addEventListener("end", () => {
            es.close();
            done(got);
          });
        });
        const ours: { event: string; data: string }[] = [];
        const r = await fetch(url);
        const read = (window as unknown as { Sse: { readSse(b: ReadableStream<Uint8Array>): AsyncIterable<{ event: string; data: string }> } }).Sse.readSse;
        for await (const e of read(r.body!)) if (e.event !== "end") ours.push(e);
        return { ours, theirs };
      },
      [`${origin}/stream/${name}`, NAMES] as const,
    );
    expect(theirs.length).toBeGreaterThan(2);
    expect(ours).toEqual(theirs);
  });
});
