// Printing from a document window in the harness: Mod+P opens the File
// view's print page with the preview of the document's sheets; Print and
// Export PDF hand the print root's sheets to the shell with the job's paper.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { Browser } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { launchBrowser, openPage } from "./harness.mjs";

let browser: Browser;
let scratch: string;

beforeAll(async () => {
  scratch = mkdtempSync(join(tmpdir(), "dravo-print-window-"));
  // The shell's command mode keeps its data directory in here.
  process.env.XDG_DATA_HOME = join(scratch, "data");
  browser = await launchBrowser();
}, 120000);
afterAll(async () => {
  await browser?.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

type Opened = Awaited<ReturnType<typeof openPage>>;

async function withWindow(pdf: boolean, f: (o: Opened) => Promise<void>) {
  const o: Opened = await openPage(browser, { viewport: { width: 1200, height: 800 } });
  const errors: string[] = [];
  o.page.on("pageerror", (e: Error) => errors.push(String(e)));
  try {
    if (pdf) {
      await o.page.addInitScript(() => void ((window as unknown as { __CORVANE_PDF__: boolean }).__CORVANE_PDF__ = true));
      await o.page.reload();
    }
    await o.page.getByTestId("stage-host").locator("canvas").first().waitFor();
    await f(o);
  } finally {
    await o.close();
  }
  expect(errors).toEqual([]);
}

/** Records each print root put into the document: its sheets and aria-hidden. */
async function watchRoot(o: Opened) {
  await o.page.evaluate(() => {
    const seen: { sheets: number; hidden: string | null }[] = [];
    (window as unknown as { __rootSeen: unknown }).__rootSeen = seen;
    const status: string[] = [];
    (window as unknown as { __statusSeen: unknown }).__statusSeen = status;
    new MutationObserver((records) => {
      for (const r of records)
        for (const n of r.addedNodes) {
          if (n instanceof HTMLElement && n.id === "corvane-print-root")
            seen.push({ sheets: n.querySelectorAll(".cv-print-page").length, hidden: n.getAttribute("aria-hidden") });
          const overlay = n instanceof HTMLElement ? n.querySelector("[data-testid=pdf-export-status]") ?? (n.dataset.testid === "pdf-export-status" ? n : null) : null;
          if (overlay) status.push(overlay.textContent ?? "");
        }
    }).observe(document.body, { childList: true, subtree: true });
  });
}

const rootSeen = (o: Opened) => o.page.evaluate(() => (window as unknown as { __rootSeen: unknown }).__rootSeen);
const rootNow = (o: Opened) => o.page.evaluate(() => document.getElementById("corvane-print-root")?.querySelectorAll(".cv-print-page").length ?? 0);

describe("printing from a document window", () => {
  it("opens the print page with Mod+P, previews the sheet and prints it through the shell", async () => {
    await withWindow(false, async (o) => {
      await watchRoot(o);
      await o.page.keyboard.press("Control+p");
      await o.page.getByTestId("print-panel").waitFor();
      await expect.poll(() => o.page.getByTestId("print-preview-counter").textContent()).toBe("Page 1 of 1");
      expect(await o.page.getByTestId("print-export-pdf").count()).toBe(0);
      // The sheet's slide was drawn with its outlines from the core.
      const asked = o.calls.filter((c) => c.command === "dispatch" && String((c.args as { request?: unknown }).request).includes('"shapePaths"'));
      expect(asked.length).toBeGreaterThan(0);
      await expect.poll(() => o.page.evaluate(() => document.activeElement?.getAttribute("data-testid"))).toBe("print-button");
      await o.page.getByTestId("print-button").click();
      await expect.poll(() => o.calls.filter((c) => c.command === "print_webview").length).toBe(1);
      expect(await rootSeen(o)).toEqual([{ sheets: 1, hidden: "true" }]);
      // The desktop keeps the sheets a while after the shell answered.
      expect(await rootNow(o)).toBe(1);
    });
  }, 60000);

  it("gives the focus to the page the File view switches to: the print panel, then the open page's first control", async () => {
    await withWindow(false, async (o) => {
      const focused = () => o.page.evaluate(() => {
        const a = document.activeElement as HTMLElement | null;
        return a?.closest("[data-testid=print-panel]") ? `print-panel ${a.dataset.testid ?? a.tagName}` : a?.dataset.testid ?? a?.tagName;
      });
      await o.page.locator("[data-ribbon-tab=file]").click();
      await o.page.getByTestId("backstage").waitFor();
      await o.page.locator("[data-backstage-entry=print]").click();
      await o.page.getByTestId("print-panel").waitFor();
      // Inside the panel at once, and on Print once the preview lets it print.
      await expect.poll(focused).toMatch(/^print-panel /);
      await expect.poll(focused).toBe("print-panel print-button");
      await o.page.locator("[data-backstage-entry=open]").click();
      await o.page.getByTestId("connections-page").waitFor();
      await expect.poll(focused).toBe("conn-device");
    });
  }, 60000);

  it("exports a PDF directly with the sheet's paper where the shell writes PDF, and shows its failure", async () => {
    await withWindow(true, async (o) => {
      await watchRoot(o);
      await o.page.keyboard.press("Control+p");
      await expect.poll(() => o.page.getByTestId("print-preview-counter").textContent()).toBe("Page 1 of 1");
      await o.page.getByTestId("print-layout").selectOption("handout6");
      await o.page.getByTestId("print-export-pdf").click();
      await expect.poll(() => o.calls.filter((c) => c.command === "export_pdf").length).toBe(1);
      const call = o.calls.find((c) => c.command === "export_pdf")!;
      expect(call.args).toEqual({
        suggestedName: "Untitled.pdf",
        paper: { widthMm: 210, heightMm: 297, landscape: false },
        dialog: { title: "Export PDF" },
      });
      expect(await rootSeen(o)).toEqual([{ sheets: 1, hidden: "true" }]);
      await expect.poll(() => rootNow(o)).toBe(0);
      // The command mode has no windows: the session's recovery listing fails beside the export.
      await expect.poll(() => o.page.getByTestId("toasts").textContent()).toContain("Could not create the PDF: export_pdf: no window in command mode");
      expect(await o.page.getByTestId("pdf-export-status").count()).toBe(0);
      expect(await o.page.evaluate(() => (window as unknown as { __statusSeen: unknown }).__statusSeen)).toEqual(["Creating PDF…"]);
    });
  }, 60000);
});
