import { act } from "react";
import type { Root } from "react-dom/client";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import { PdfExportFlag, type PrintJob } from "../../document/print/job";
import { PdfExportStatus } from "./PdfExportStatus";
import { PrintPanel, REBUILD_DELAY_MS, type PrintPanelProps } from "./PrintPanel";
import { previewDocument, previewZoom } from "./PrintPreview";
import { scaleOf } from "./SlidePrintSettings";
import { withTestRoot } from "../../platform/testing/react_root";

let box: HTMLDivElement;
let root: Root;
withTestRoot((made) => ({ host: box, root } = made), { english: true });
beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
});

const job = (n: number): PrintJob => ({ pages: Array.from({ length: n }, (_, i) => `<p>sheet ${i + 1}</p>`), css: "", widthIn: 10, heightIn: 7.5 });
const q = <T extends Element = HTMLElement>(id: string) => box.querySelector(`[data-testid=${id}]`) as T | null;

function props(over: Partial<PrintPanelProps> = {}): PrintPanelProps {
  return {
    canExportPdf: false, rangeLabel: "Slides", range: "", onRange: () => undefined, settings: null,
    inputs: 1, build: async () => job(2), problem: null, onAction: async () => undefined, ...over,
  };
}

async function render(p: PrintPanelProps) {
  await act(async () => root.render(<PrintPanel {...p} />));
}
async function elapse(ms: number) {
  await act(async () => void (await vi.advanceTimersByTimeAsync(ms)));
}

describe("the print panel", () => {
  it("builds the job 120 ms after the last change and drops an older build", async () => {
    const builds: string[] = [];
    const pending: ((j: PrintJob) => void)[] = [];
    const build = (tag: string) => () => {
      builds.push(tag);
      return new Promise<PrintJob>((done) => pending.push(done));
    };
    await render(props({ inputs: "a", build: build("a") }));
    expect(q("print-button")!.title).toBe("Preparing…");
    await elapse(REBUILD_DELAY_MS - 20);
    await render(props({ inputs: "b", build: build("b") }));
    await elapse(REBUILD_DELAY_MS - 1);
    expect(builds).toEqual([]);
    await elapse(1);
    expect(builds).toEqual(["b"]);
    await render(props({ inputs: "c", build: build("c") }));
    await elapse(REBUILD_DELAY_MS);
    await act(async () => pending[1](job(3)));
    await act(async () => pending[0](job(1)));
    expect(q("print-preview-counter")!.textContent).toBe("Page 1 of 3");
    expect(q<HTMLButtonElement>("print-button")!.disabled).toBe(false);
    expect(q<HTMLButtonElement>("print-button")!.title).toBe("Print (opens the system print dialog)");
    expect(document.activeElement).toBe(q("print-button"));
  });

  it("keeps both buttons disabled while a newer build is pending", async () => {
    const onAction = vi.fn(async () => undefined);
    await render(props({ inputs: "a", onAction }));
    await elapse(REBUILD_DELAY_MS);
    expect(q<HTMLButtonElement>("print-button")!.disabled).toBe(false);
    await render(props({ inputs: "b", onAction, build: async () => job(5) }));
    expect(q<HTMLButtonElement>("print-button")!.disabled).toBe(true);
    expect(q("print-button")!.title).toBe("Preparing…");
    await act(async () => q<HTMLButtonElement>("print-button")!.click());
    expect(onAction).not.toHaveBeenCalled();
    await elapse(REBUILD_DELAY_MS);
    await act(async () => q<HTMLButtonElement>("print-button")!.click());
    expect(onAction).toHaveBeenCalledWith("print", job(5));
  });

  it.each([
    ["a problem", { problem: "The presentation has no slides" }, "The presentation has no slides"],
    ["a failed build", { build: async () => Promise.reject(new Error("render failed")) }, "render failed"],
    ["a job without pages", { build: async () => job(0) }, "Nothing to print"],
  ] as const)("disables both buttons with the reason for %s", async (_what, over, reason) => {
    await render(props({ canExportPdf: true, ...over }));
    await elapse(REBUILD_DELAY_MS);
    for (const id of ["print-button", "print-export-pdf"]) {
      expect(q<HTMLButtonElement>(id)!.disabled).toBe(true);
      expect(q(id)!.title).toBe(reason);
    }
    expect(q("print-problem")!.textContent).toBe(reason);
  });

  it("offers Export PDF only where the host writes PDF, runs one action at a time", async () => {
    await render(props());
    expect(q("print-export-pdf")).toBeNull();
    let finish: () => void = () => undefined;
    const onAction = vi.fn(() => new Promise<void>((done) => (finish = done)));
    await render(props({ canExportPdf: true, onAction }));
    await elapse(REBUILD_DELAY_MS);
    await act(async () => q<HTMLButtonElement>("print-export-pdf")!.click());
    await act(async () => q<HTMLButtonElement>("print-button")!.click());
    expect(onAction).toHaveBeenCalledTimes(1);
    expect(onAction.mock.calls[0]).toEqual(["pdf", job(2)]);
    await act(async () => finish());
    await act(async () => q<HTMLButtonElement>("print-button")!.click());
    expect(onAction.mock.calls.map((c) => (c as unknown[])[0])).toEqual(["pdf", "print"]);
  });

  it("selects the custom range when its field is typed in, and all pages again", async () => {
    const ranges: string[] = [];
    await render(props({ onRange: (r) => ranges.push(r) }));
    const field = q<HTMLInputElement>("print-range")!;
    const radios = box.querySelectorAll<HTMLInputElement>("input[type=radio]");
    expect(radios[0].checked).toBe(true);
    await act(async () => {
      const set = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value")!.set!;
      set.call(field, "2-3");
      field.dispatchEvent(new Event("input", { bubbles: true }));
    });
    expect(radios[1].checked).toBe(true);
    await act(async () => radios[0].click());
    expect(ranges).toEqual(["2-3", ""]);
  });

  it("moves between preview sheets with the buttons and PageDown/PageUp", async () => {
    await render(props({ build: async () => job(3) }));
    await elapse(REBUILD_DELAY_MS);
    const counter = () => q("print-preview-counter")!.textContent;
    const [prev, next] = [...box.querySelectorAll<HTMLButtonElement>("[data-testid=print-preview] button")];
    expect(prev.disabled).toBe(true);
    await act(async () => next.click());
    expect(counter()).toBe("Page 2 of 3");
    const preview = q("print-preview")!;
    await act(async () => void preview.dispatchEvent(new KeyboardEvent("keydown", { key: "PageDown", bubbles: true })));
    await act(async () => void preview.dispatchEvent(new KeyboardEvent("keydown", { key: "PageDown", bubbles: true })));
    expect(counter()).toBe("Page 3 of 3");
    await act(async () => void preview.dispatchEvent(new KeyboardEvent("keydown", { key: "PageUp", bubbles: true })));
    expect(counter()).toBe("Page 2 of 3");
    const frame = box.querySelector("iframe")!;
    expect(frame.getAttribute("sandbox")).toBe("allow-same-origin");
  });

  it("shows an empty preview as preparing, then as nothing to print", async () => {
    await render(props({ build: async () => job(0) }));
    expect(q("print-preview-empty")!.textContent).toBe("Preparing preview…");
    await elapse(REBUILD_DELAY_MS);
    expect(q("print-preview-empty")!.textContent).toBe("Nothing to print");
    expect(q("print-preview-counter")!.textContent).toBe("0 pages");
  });
});

describe("the PDF export status", () => {
  it("covers the window with its spinner exactly while the flag is up", async () => {
    const flag = new PdfExportFlag();
    await act(async () => root.render(<PdfExportStatus flag={flag} />));
    expect(q("pdf-export-status")).toBeNull();
    await act(async () => flag.set(true));
    expect(q("pdf-export-status")!.textContent).toBe("Creating PDF…");
    expect(q("pdf-export-status")!.getAttribute("aria-modal")).toBe("true");
    await act(async () => flag.set(false));
    expect(q("pdf-export-status")).toBeNull();
  });
});

describe("the preview document", () => {
  it("declares its charset, holds every sheet and hides all but the shown one", () => {
    const html = previewDocument({ ...job(3), head: "<title>x</title>", css: ".k{}" }, 1);
    expect(html.startsWith('<!doctype html><html><head><meta charset="utf-8"><title>x</title><style>')).toBe(true);
    expect(html).toContain(".k{}");
    expect(html).toContain("@page{size:10in 7.5in;margin:0}");
    expect(html.match(/cv-preview-off/g)).toHaveLength(3);
    expect(html).toContain('<div class="cv-print-page" data-page="2">');
    expect(html).not.toContain("<script");
  });

  it.each([
    [{ width: 760, height: 1000 }, 0.75],
    [{ width: 100000, height: 100000 }, 1.5],
    [{ width: 30, height: 30 }, 0.05],
    [{ width: 1000, height: 0 }, 0.05],
  ])("zooms a 10 × 7.5 in sheet in a frame of %j to %f", (frame, zoom) => {
    expect(previewZoom(frame, job(1))).toBeCloseTo(zoom, 6);
  });

  it.each([["50", 50], ["10", 10], ["200", 200], ["9", null], ["201", null], ["", null], ["1e2", null]])("scale field %j takes %j", (text, n) => {
    expect(scaleOf(text)).toBe(n);
  });
});
