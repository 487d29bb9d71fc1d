// The page document's fixed parts: its tab icon is the one vector image the
// window icons are rendered from, and it carries no inline script.
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";

const read = (path: string) => readFileSync(fileURLToPath(new URL(path, import.meta.url)), "utf8");

describe("index.html", () => {
  const html = read("../../index.html");
  const doc = new DOMParser().parseFromString(html, "text/html");

  it("shows the application icon as its tab icon", () => {
    const href = doc.querySelector('link[rel="icon"]')?.getAttribute("href") ?? "";
    expect(href.startsWith("data:image/svg+xml,")).toBe(true);
    expect(decodeURIComponent(href.slice("data:image/svg+xml,".length))).toBe(read("./icon.svg").trim());
  });

  it("has the document's fixed head and an empty root", () => {
    expect(html.startsWith("<!doctype html>")).toBe(true);
    expect(doc.documentElement.getAttribute("lang")).toBe("en");
    expect(doc.querySelector("meta[charset]")?.getAttribute("charset")).toBe("UTF-8");
    expect(doc.querySelector('meta[name="viewport"]')?.getAttribute("content")).toBe(
      "width=device-width, initial-scale=1.0, viewport-fit=cover",
    );
    expect(doc.title).toBe("Corvane Dravo");
    expect(doc.getElementById("root")?.childNodes.length).toBe(0);
  });

  it("loads its script as a module from a file", () => {
    const scripts = [...doc.querySelectorAll("script")];
    expect(scripts.length).toBe(1);
    expect(scripts[0].getAttribute("type")).toBe("module");
    expect(scripts[0].getAttribute("src")).toBeTruthy();
    expect(scripts[0].textContent).toBe("");
  });
});
