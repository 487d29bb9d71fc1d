// The problem report in Chromium: the window capture leaves the dialog out,
// and the report store against a loopback relay.
import { createServer, type IncomingMessage, type Server } from "node:http";
import { resolve } from "node:path";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { launchBrowser } from "./harness.mjs";
import { uiBundle } from "./ui-bundle.mjs";

let browser: Browser;
let page: Page;
let server: Server;
let origin = "";
let answer: { status: number; headers?: Record<string, string>; body?: string } = { status: 201 };
const bodies: unknown[] = [];

const readBody = (req: IncomingMessage) =>
  new Promise<string>((done) => {
    let text = "";
    req.on("data", (c) => (text += c));
    req.on("end", () => done(text));
  });

beforeAll(async () => {
  const { js } = await uiBundle(resolve(__dirname, "report-entry.tsx"), "ReportPage");
  server = createServer(async (req, res) => {
    if (req.method === "POST" && req.url === "/relay") {
      bodies.push(JSON.parse(await readBody(req)));
      res.writeHead(answer.status, { "content-type": "application/json", ...answer.headers });
      res.end(answer.body ?? "");
      return;
    }
    res.writeHead(200, { "content-type": "text/html" });
    res.end('<!doctype html><html><body style="margin:0;background:rgb(0,0,255)"><div data-report-exclude="" style="position:fixed;left:10px;top:10px;width:100px;height:100px;background:rgb(255,0,0)"></div><div style="position:fixed;left:200px;top:10px;width:50px;height:50px;background:rgb(0,255,0)"></div></body></html>');
  });
  await new Promise<void>((r) => server.listen(0, "127.0.0.1", () => r()));
  const address = server.address();
  origin = `http://127.0.0.1:${typeof address === "object" && address ? address.port : 0}`;
  browser = await launchBrowser();
  page = await browser.newPage({ deviceScaleFactor: 1, viewport: { width: 400, height: 300 } });
  await page.goto(`${origin}/index.html`);
  await page.addScriptTag({ content: js });
});
afterAll(async () => {
  await browser?.close();
  server?.close();
});

type Api = { captureWindow(): Promise<{ name: string; mime: string; dataBase64: string } | undefined>; send(url: string, ping: string | null): Promise<{ outcome: unknown; waitMs: number }> };
const api = <T>(fn: (a: Api, arg: unknown) => Promise<T>, arg?: unknown) =>
  page.evaluate(([src, a]) => new Function("api", "arg", `return (${src})(api, arg)`)((window as unknown as { ReportPage: Api }).ReportPage, a), [fn.toString(), arg] as const) as Promise<T>;

describe("window capture", () => {
  it("draws the page without the excluded dialog", async () => {
    const shot = await api((a) => a.captureWindow());
    expect(shot?.mime).toBe("image/png");
    expect(shot?.name).toMatch(/^window-\d{4}-\d\d-\d\d-\d\d-\d\d-\d\d\.png$/);
    const pixels = await page.evaluate(async (data) => {
      const img = new Image();
      img.src = `data:image/png;base64,${data}`;
      await img.decode();
      const c = document.createElement("canvas");
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext("2d")!;
      g.drawImage(img, 0, 0);
      const at = (x: number, y: number) => [...g.getImageData(x, y, 1, 1).data.slice(0, 3)];
      return { size: [img.width, img.height], dialog: at(50, 50), green: at(220, 30) };
    }, shot!.dataBase64);
    expect(pixels.size).toEqual([400, 300]);
    expect(pixels.dialog).toEqual([0, 0, 255]);
    expect(pixels.green).toEqual([0, 255, 0]);
  });
});

describe("a capture too large as PNG", () => {
  it("falls back to JPEG at most 2 MiB, the whole window drawn", async () => {
    const big = await browser.newPage({ deviceScaleFactor: 1, viewport: { width: 1000, height: 800 } });
    try {
      await big.goto(`${origin}/index.html`);
      await big.addScriptTag({ content: (await uiBundle(resolve(__dirname, "report-entry.tsx"), "ReportPage")).js });
      // Noise does not compress: its PNG is well over 2 MiB.
      await big.evaluate(() => {
        const c = document.createElement("canvas");
        c.width = 1000;
        c.height = 800;
        c.style.cssText = "position:fixed;left:0;top:0";
        const g = c.getContext("2d")!;
        const img = g.createImageData(1000, 800);
        for (let i = 0; i < img.data.length; i += 65536) crypto.getRandomValues(img.data.subarray(i, i + 65536));
        for (let i = 3; i < img.data.length; i += 4) img.data[i] = 255;
        g.putImageData(img, 0, 0);
        document.body.append(c);
      });
      const shot = await big.evaluate(async () => {
        const s = await (window as unknown as { ReportPage: Api }).ReportPage.captureWindow();
        if (!s) return null;
        const png = document.querySelector("canvas")!.toDataURL("image/png");
        const img = new Image();
        img.src = `data:${s.mime};base64,${s.dataBase64}`;
        await img.decode();
        return { mime: s.mime, name: s.name, bytes: Math.floor((s.dataBase64.length * 3) / 4), pngBytes: Math.floor(((png.length - 22) * 3) / 4), size: [img.width, img.height] };
      });
      expect(shot).not.toBeNull();
      expect(shot!.pngBytes).toBeGreaterThan(2 * 1024 * 1024);
      expect(shot!.mime).toBe("image/jpeg");
      expect(shot!.name).toMatch(/^window-[\d-]+\.jpg$/);
      expect(shot!.bytes).toBeLessThanOrEqual(2 * 1024 * 1024);
      expect(shot!.size).toEqual([1000, 800]);
    } finally {
      await big.close();
    }
  });
});

describe("report store against a loopback relay", () => {
  it.each([
    [{ status: 429 }, { kind: "rateLimited", retryAfterSeconds: 3600 }, 60],
    [{ status: 429, headers: { "retry-after": "90" } }, { kind: "rateLimited", retryAfterSeconds: 90 }, 2],
    [{ status: 201, body: JSON.stringify({ number: 3, url: "http://plain/3" }) }, { kind: "failed", status: 201 }, 0],
  ])("%j", async (given, outcome, minutes) => {
    answer = given;
    await page.evaluate(() => localStorage.clear());
    const got = await api((a, url) => a.send(String(url), null), `${origin}/relay`);
    expect(got.outcome).toEqual(outcome);
    expect(Math.ceil(got.waitMs / 60000)).toBe(minutes);
    const body = bodies[bodies.length - 1] as Record<string, unknown>;
    expect(Object.keys(body)).toEqual(["app", "appVersion", "platform", "os", "locale", "instanceId", "kind", "title", "description", "screenshots", "diagnostics"]);
    expect([body.app, body.appVersion]).toEqual(["dravo", "unknown"]);
  });
});
