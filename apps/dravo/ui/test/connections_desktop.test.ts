// The application's page as a desktop window (the shell's command mode
// answers the connector commands) against the WebDAV test server over
// plain HTTP: open a deck from a connection, save it back with its entity
// tag, a change on the server, the conflict dialog and its copy, the
// secret of a connection kept from the page, a changed password asked
// for at the first refused save, and double clicks made as a person makes
// them on a folder and on a file.
import { execFileSync } from "node:child_process";
import { copyFileSync, existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { Browser, Locator, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { cloneDir, hasShellCommandMode, launchBrowser, openPage, personDoubleClick } from "./harness.mjs";

const serverScript = join(cloneDir, "app-common", "tests", "webdav-server.sh");
const deck = join(cloneDir, "..", "shared", "corpus", "pptx", "minimal.pptx");
const usable = existsSync("/usr/sbin/apache2") && hasShellCommandMode() && existsSync(deck);

let work = "";
let base = "";
let browser: Browser;
let opened: Awaited<ReturnType<typeof openPage>>;
let page: Page;
const dataHome = process.env.XDG_DATA_HOME;

function curlAs(password: string, ...args: string[]): string {
  return execFileSync("curl", ["-s", "-u", `ann:${password}`, ...args], { encoding: "utf8" });
}

function curl(...args: string[]): string {
  return curlAs("s3cret-pass", ...args);
}

function names(): string[] {
  const xml = curl("-X", "PROPFIND", "-H", "Depth: 1", `${base}/`);
  return [...xml.matchAll(/<D:href>([^<]*)<\/D:href>/g)].map((m) => decodeURIComponent(m[1]).replace(/^\/dav\/protected\/?/, "")).filter((n) => n !== "");
}

const openBackstage = (p: Page, which: string) =>
  p.evaluate((page) => window.dispatchEvent(new CustomEvent("corvane:open-backstage", { detail: page, cancelable: true })), which);

describe.skipIf(!usable)("documents on a connection in a desktop window", () => {
  beforeAll(async () => {
    work = mkdtempSync(join(tmpdir(), "dravo-conn-desktop-"));
    process.env.XDG_DATA_HOME = join(work, "data");
    execFileSync("bash", [serverScript, "start", join(work, "dav"), "http"], { stdio: "inherit" });
    base = `http://127.0.0.1:${readFileSync(join(work, "dav", "http-port"), "utf8").trim()}/dav/protected`;
    copyFileSync(deck, join(work, "deck.pptx"));
    curl("-T", join(work, "deck.pptx"), `${base}/deck.pptx`);
    browser = await launchBrowser();
    opened = await openPage(browser, { viewport: { width: 1280, height: 800 } });
    page = opened.page;
    await page.getByTestId("canvas-area").waitFor();
  }, 60000);

  afterAll(async () => {
    await opened?.close();
    await browser?.close();
    if (dataHome === undefined) delete process.env.XDG_DATA_HOME;
    else process.env.XDG_DATA_HOME = dataHome;
    if (work) {
      execFileSync("bash", [serverScript, "stop", join(work, "dav")]);
      rmSync(work, { recursive: true, force: true });
    }
  });

  it("opens a deck from a new connection and binds the window to it", async () => {
    await openBackstage(page, "open");
    await page.getByTestId("connections-page").waitFor();
    await page.getByTestId("conn-add").click();
    const dialog = page.getByTestId("conn-dialog");
    await dialog.getByLabel("Name", { exact: true }).fill("Office");
    await dialog.getByLabel("Server URL").fill(base);
    await dialog.getByLabel("User name").fill("ann");
    await dialog.getByLabel("Password", { exact: true }).fill("s3cret-pass");
    await dialog.getByLabel("Allow unencrypted http:// (local network only)").check();
    await dialog.getByRole("button", { name: "Test connection" }).click();
    await expect.poll(() => dialog.getByTestId("conn-result-text").textContent()).toBe("Connected. The folder lists 1 entries.");
    await dialog.getByRole("button", { name: "Save connection" }).click();
    await page.locator('[data-name="deck.pptx"]').dblclick();
    await page.getByTestId("remote-status").waitFor();
    expect(await page.getByTestId("remote-status").textContent()).toBe("Office");
    expect(await page.getByTestId("remote-status").getAttribute("title")).toBe("Saved on Office: /deck.pptx");
    await expect.poll(() => opened.titles.get("main")).toBe("deck.pptx – Office – Corvane Dravo");
    const stored = readFileSync(join(work, "data", "dev.corvane.dravo", "connections.json"), "utf8");
    expect(stored).toContain('"Office"');
    expect(stored).not.toContain("s3cret-pass");
    // The page carries the typed password only in its first request.
    const targets = opened.calls.filter((c) => c.command.startsWith("connector_") && c.args?.target).map((c) => (c.args.target as { auth: { password?: string } }).auth.password);
    const first = targets.indexOf("");
    expect(first).toBeGreaterThan(0);
    expect(targets.slice(0, first).every((p) => p === "s3cret-pass")).toBe(true);
    expect(targets.slice(first).every((p) => p === "")).toBe(true);
  });

  it("saves back with its tag; after a change on the server it asks, and Save a copy writes the copy and binds to it", async () => {
    const before = curl("-I", `${base}/deck.pptx`).match(/ETag: (.*)\r/i)?.[1];
    await page.keyboard.press("Control+s");
    await expect.poll(() => curl("-I", `${base}/deck.pptx`).match(/ETag: (.*)\r/i)?.[1]).not.toBe(before);
    const save = opened.calls.filter((c) => c.command === "connector_write").at(-1);
    expect(save?.args.ifMatch).toBeTruthy();

    curl("-T", join(work, "deck.pptx"), `${base}/deck.pptx`);
    await page.keyboard.press("Control+s");
    const conflict = page.getByTestId("conn-conflict");
    await conflict.waitFor();
    // Reached by keyboard, the dialog's first button has the focus and shows the focus ring.
    expect(await page.evaluate(() => {
      const el = document.activeElement as HTMLElement;
      const cs = getComputedStyle(el);
      return { text: el.textContent, ring: (cs.outlineStyle !== "none" && parseFloat(cs.outlineWidth) > 0) || cs.boxShadow !== "none" };
    })).toEqual({ text: "Cancel", ring: true });
    await conflict.getByRole("button", { name: "Save a copy" }).click();
    await expect.poll(() => names().sort()).toEqual(["deck (copy).pptx", "deck.pptx"]);
    await expect.poll(() => page.getByTestId("remote-status").getAttribute("title")).toBe("Saved on Office: /deck (copy).pptx");
    expect(await page.getByTestId("conn-notice").textContent()).toContain('Saved as "deck (copy).pptx" on Office.');
  });

  it("the page cannot read a connection's secret back", async () => {
    const id = JSON.parse(readFileSync(join(work, "data", "dev.corvane.dravo", "connections.json"), "utf8")).connections[0].id;
    const answer = await page.evaluate(
      (i) => window.__corvaneBridge!.invoke("connector_secret_get", { id: i }).then((v) => ({ ok: v }), (e) => ({ err: e })),
      id,
    );
    expect(answer).toMatchObject({ err: { kind: "invalid" } });
  });

  it("after the server's password changes, the first refused save asks for it at once and then lands", async () => {
    const users = existsSync(join(work, "dav", "served")) ? join(readFileSync(join(work, "dav", "served"), "utf8").trim(), "users") : join(work, "dav", "users");
    const tagOf = () => curlAs("n3w-pass", "-I", `${base}/deck%20(copy).pptx`).match(/ETag: (.*)\r/i)?.[1];
    execFileSync("htpasswd", ["-bB", users, "ann", "n3w-pass"]);
    const before = tagOf();
    expect(before).toBeTruthy();
    const writes = opened.calls.filter((c) => c.command === "connector_write").length;
    await page.keyboard.press("Control+s");
    const prompt = page.getByTestId("conn-password");
    await prompt.waitFor();
    expect(await prompt.locator("h2").textContent()).toBe("Password for Office");
    expect(await prompt.textContent()).toContain("The server did not accept the user name or password.");
    // The connection does not remember its password, and the box says so.
    expect(await prompt.getByLabel("Remember password on this device").isChecked()).toBe(false);
    expect(await page.getByText("The server did not accept the user name or password.").count()).toBe(1);
    await prompt.getByLabel("Password", { exact: true }).click();
    await page.keyboard.type("n3w-pass");
    await page.keyboard.press("Enter");
    await expect.poll(tagOf).not.toBe(before);
    await prompt.waitFor({ state: "detached" });
    expect(opened.calls.filter((c) => c.command === "connector_write").length).toBe(writes + 2);
    expect(await page.getByTestId("conn-notice").textContent().catch(() => "")).not.toContain("was not saved");
    // The window holds the new password: the Open page lists without asking.
    await openBackstage(page, "open");
    await expect.poll(() => page.locator("[data-name]").evaluateAll((els) => els.map((e) => e.getAttribute("data-name")))).toEqual(["deck (copy).pptx", "deck.pptx"]);
    expect(await prompt.count()).toBe(0);
  });

  it("a double click on a folder lists it and reads none of its files; one on a file opens it", async () => {
    curlAs("n3w-pass", "-X", "MKCOL", `${base}/Decks`);
    for (const name of ["a-first.pptx", "b-second.pptx"]) curlAs("n3w-pass", "-T", join(work, "deck.pptx"), `${base}/Decks/${name}`);
    const browser = page.getByTestId("remote-browser");
    const row = (name: string) => browser.locator(`[role=row][data-name="${name}"]`);
    await browser.getByRole("button", { name: "Refresh" }).click();
    await row("Decks").waitFor();
    const centre = async (l: Locator) => {
      const b = (await l.boundingBox())!;
      return { x: b.x + b.width / 2, y: b.y + b.height / 2 };
    };
    const reads = () => opened.calls.filter((c) => c.command === "connector_read").map((c) => c.args.path as string);
    const readBefore = reads().length;

    // The first click lists the folder; the second press lands on its first file, which has come under the pointer.
    const folder = await centre(row("Decks"));
    await personDoubleClick(page, folder.x, folder.y, () =>
      page.waitForFunction(({ x, y }) => document.elementFromPoint(x, y)?.closest("[data-name]")?.getAttribute("data-name") === "a-first.pptx", folder),
    );
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(done)));
    expect(reads().slice(readBefore)).toEqual([]);
    expect(await browser.getAttribute("data-folder")).toBe("/Decks");
    expect(await browser.locator("[role=row][data-name]").evaluateAll((els) => els.map((e) => [e.getAttribute("data-name"), e.getAttribute("aria-selected")]))).toEqual([
      ["a-first.pptx", "false"],
      ["b-second.pptx", "false"],
    ]);
    expect(await browser.getByRole("button", { name: "Open", exact: true }).isDisabled()).toBe(true);

    const file = await centre(row("b-second.pptx"));
    await personDoubleClick(page, file.x, file.y, () => row("b-second.pptx").and(page.locator("[aria-selected=true]")).waitFor());
    await expect.poll(() => opened.titles.get("main")).toBe("b-second.pptx – Office – Corvane Dravo");
    expect(reads().slice(readBefore)).toEqual(["/Decks/b-second.pptx"]);
  });
});
