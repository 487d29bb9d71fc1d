// The built page in chromium, as a window of the shell shows it.
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { Browser } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { buildDir, distDir, hasShellCommandMode, launchBrowser, openPage } from "./harness.mjs";

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

type Opened = Awaited<ReturnType<typeof openPage>>;

async function withPage<T>(f: (o: Opened) => Promise<T>, options: Record<string, unknown> = {}): Promise<T> {
  const o: Opened = await openPage(browser, options);
  const errors: string[] = [];
  o.page.on("pageerror", (e: Error) => errors.push(String(e)));
  try {
    return await f(o);
  } finally {
    await o.close();
    expect(errors).toEqual([]);
  }
}

const violations = (o: Opened) => o.page.evaluate(() => (window as unknown as { __cspViolations: unknown[] }).__cspViolations);

describe("the document window", () => {
  it("loads under the content policy and shows the canvas area with the stage", async () => {
    await withPage(async (o) => {
      const area = o.page.getByTestId("canvas-area");
      await area.waitFor();
      await o.page.getByTestId("stage-host").locator("canvas").first().waitFor();
      expect(await o.page.locator("[data-cv-app]").count()).toBe(1);
      expect(await area.getAttribute("data-view")).toBe("normal");
      // The stylesheet applied: the area fills the window beside the slide list.
      const box = await area.boundingBox();
      const list = await o.page.getByTestId("slide-list").boundingBox();
      expect(list?.width).toBe(192);
      expect((box?.width ?? 0) + (list?.width ?? 0)).toBe(1200);
      expect(await violations(o)).toEqual([]);
    });
  });

  it("draws the current slide with its prompts, and the file entry and status bar around it", async () => {
    await withPage(async (o) => {
      const canvas = o.page.getByTestId("stage-host").locator("canvas").first();
      // The new presentation's title slide: dark prompt text on the white slide.
      await expect
        .poll(() =>
          canvas.evaluate((c: HTMLCanvasElement) => {
            const d = c.getContext("2d")!.getImageData(0, 0, c.width, c.height).data;
            let dark = 0;
            for (let i = 0; i < d.length; i += 4) if (d[i] < 96 && d[i + 1] < 96 && d[i + 2] < 96) dark++;
            return dark > 500;
          }),
        )
        .toBe(true);
      await expect.poll(() => o.page.getByTestId("status-bar").textContent()).toContain("Slide 1 of 1");
      expect(await o.page.getByRole("button", { name: "File" }).count()).toBe(1);
    });
  });

  it("asks the shell for its identity through the bridge", async () => {
    await withPage(async (o) => {
      await expect.poll(() => o.page.locator("[data-cv-app]").getAttribute("data-identity")).toBe("Corvane Dravo 3.14159.0");
      expect(o.calls.map((c) => c.command)).toContain("ping");
    });
  });

  it("sends document requests to its own document core and gets the reply text unchanged", async () => {
    const requests = ['{"type":"newPresentation"}', '{"type":"nope"}', "not json", '{"type":"undo"}'];
    // The same requests straight to a core of their own, for the texts to compare.
    const direct = execFileSync(join(buildDir, "bin", "dravo-core"), { input: requests.join("\n") + "\n", encoding: "utf8" })
      .trimEnd()
      .split("\n");
    await withPage(async (o) => {
      const replies = await o.page.evaluate(async (rs: string[]) => {
        const out: unknown[] = [];
        for (const request of rs) out.push(await window.__corvaneBridge!.invoke("dispatch", { request }));
        return out;
      }, requests);
      expect(replies).toEqual(direct);
      for (const r of replies) expect(["ok", "err"]).toContain(Object.keys(JSON.parse(r as string))[0]);
    });
  });

  it("gets a refused or failed call's failure unchanged", async () => {
    await withPage(async (o) => {
      const failure = await o.page.evaluate(() =>
        window.__corvaneBridge!.invoke("plugin:window|set_fullscreen", { label: "main", value: true }).then(
          () => "resolved",
          (e: unknown) => e,
        ),
      );
      expect(typeof failure).toBe("string");
      expect(failure).toContain("plugin:window|set_fullscreen");
      const fromPath = await o.page.evaluate(() =>
        window.__corvaneBridge!.invoke("plugin:image|from_path", { path: "/etc/passwd" }).then(
          () => "resolved",
          () => "refused",
        ),
      );
      expect(fromPath).toBe("refused");
    });
  });

  it.skipIf(!hasShellCommandMode())("has the shell's command mode answer non-document commands", async () => {
    await withPage(async (o) => {
      expect(await o.page.evaluate(() => window.__corvaneBridge!.invoke("ping"))).toBe("Corvane Dravo 3.14159.0");
    });
  });
});

describe("the audience window", () => {
  it("shows the audience view for a show id of letters and digits", async () => {
    await withPage(async (o) => {
      const url = new URL(o.page.url());
      await o.page.goto(`${url.origin}/index.html?audience=abc123`);
      await o.page.getByTestId("audience-view").waitFor();
      expect(await o.page.getByTestId("canvas-area").count()).toBe(0);
    });
  });
});

describe("the content policy", () => {
  it("blocks an inline script in the page document, and the check sees it", async () => {
    const dir = mkdtempSync(join(tmpdir(), "dravo-inline-"));
    try {
      cpSync(distDir, dir, { recursive: true });
      const index = join(dir, "index.html");
      writeFileSync(
        index,
        readFileSync(index, "utf8").replace("</head>", "<script>window.__inlineRan = true;</script></head>"),
      );
      await withPage(
        async (o) => {
          await o.page.getByTestId("canvas-area").waitFor();
          expect(await o.page.evaluate(() => (window as unknown as { __inlineRan?: boolean }).__inlineRan ?? false)).toBe(
            false,
          );
          const seen = (await violations(o)) as { directive: string }[];
          expect(seen.map((v) => v.directive)).toContain("script-src-elem");
        },
        { dist: dir },
      );
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });
});
