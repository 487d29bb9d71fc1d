// The texts check over fixture documents: each way a document pairs a key
// with its English text is read, a differing text fails naming the line, a
// listed difference passes only while the document still says it, and a
// key the catalogues lack is reported.
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { afterEach, beforeEach, describe, expect, it } from "vitest";

const check = resolve(__dirname, "..", "tools", "check-texts.mjs");
const english: Record<string, string> = {
  ...JSON.parse(readFileSync(resolve(__dirname, "..", "src", "platform", "i18n", "shared.en.json"), "utf8")),
  ...JSON.parse(readFileSync(resolve(__dirname, "..", "src", "platform", "i18n", "dravo.en.json"), "utf8")),
};
const help = english["group.help"];
const close = english["common.close"];

let dir: string;
beforeEach(() => {
  dir = mkdtempSync(join(tmpdir(), "dravo-texts-"));
});
afterEach(() => rmSync(dir, { recursive: true, force: true }));

function run(doc: string, reviewed: object = {}) {
  writeFileSync(join(dir, "doc.md"), doc);
  writeFileSync(join(dir, "reviewed.json"), JSON.stringify(reviewed));
  const r = spawnSync(process.execPath, [check, "--docs", dir, "--reviewed", join(dir, "reviewed.json"), "--list"], { encoding: "utf8" });
  return { status: r.status, out: r.stdout + r.stderr };
}

// Each form, once with the catalogue's text and once with another.
const forms: [string, (key: string, text: string) => string][] = [
  ["text, then the key in brackets", (k, x) => `a button "${x}" ("${k}") at the right`],
  ["key, then the text in brackets", (k, x) => `the button "${k}" ("${x}").`],
  ["key and text side by side", (k, x) => `English texts not quoted above: "${k}" "${x}"; "ai.pane.doc.same" "${english["ai.pane.doc.same"]}".`],
  ["key, English text", (k, x) => `the "${k}" button (English "${x}", shown on the desktop)`],
  ["key and text inside a bracket", (k, x) => `an item ("${k}", "${x}", with an icon)`],
  ["key in code quotes", (k, x) => `a link labelled with \`${k}\` ("${x}")`],
  ["table row under English", (k, x) => `| key | English |\n|---|---|\n| "${k}" | "${x}" |`],
];

describe("the texts check", () => {
  it.each(forms)("reads a pair written as %s", (_, line) => {
    expect(run(`# T\n\n${line("group.help", help)}\n`).status).toBe(0);
    const doc = `# T\n\n${line("group.help", "Aid")}\n`;
    const wrong = run(doc);
    expect(wrong.status).toBe(1);
    const at = doc.split("\n").findIndex((l) => l.includes("Aid")) + 1;
    expect(wrong.out).toContain(`doc.md:${at}: "group.help" reads "${help}", the document "Aid"`);
  });

  it("takes no value, colour or list for a text", () => {
    const doc = [
      `the choice "none" ("${"common.close"}") and "Off", "Low" ("group.help" to "common.close")`,
      `| group | label key | colour |\n|---|---|---|\n| drawing | "group.help" | "#b45309" |`,
    ].join("\n\n");
    expect(run(doc)).toMatchObject({ status: 0 });
  });

  it("passes a listed difference while the document says it, and fails the listing once it does not", () => {
    const doc = `"Aid" ("group.help")`;
    expect(run(doc, { "group.help": { text: "Aid", reason: "the view's own text" } }).status).toBe(0);
    const stale = run(`"${help}" ("group.help") and "${close}" ("common.close")`, { "group.help": { text: "Aid", reason: "the view's own text" } });
    expect(stale.status).toBe(1);
    expect(stale.out).toContain(`"group.help" is listed but no document quotes it with that text any more`);
  });

  it("reports a key of a known family that no catalogue has", () => {
    const r = run(`the toast "Gone." ("recovery.vanished")`);
    expect(r.status).toBe(1);
    expect(r.out).toContain(`doc.md:1: "recovery.vanished" ("Gone.") is in no English catalogue`);
  });

  it("fails in one line when the documents are missing", () => {
    const r = spawnSync(process.execPath, [check, "--docs", join(dir, "absent")], { encoding: "utf8" });
    expect(r.status).toBe(1);
    expect(r.stderr.trim().split("\n")).toHaveLength(1);
  });
});
