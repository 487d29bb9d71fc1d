// The catalogue check over fixture catalogues: complete files pass; a
// missing or extra key, a key out of order, an empty or English text, other
// placeholders, a text outside its language's script, a missing language
// or a key the code names that English lacks fail, naming file and key.
import { spawnSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { afterEach, beforeEach, describe, expect, it } from "vitest";

import dravoEnglish from "../src/platform/i18n/dravo.en.json";
import { writeFixtureCatalogues } from "./fixture-catalogues.mjs";

const check = resolve(__dirname, "..", "tools", "check-catalogues.mjs");
let dir: string;

beforeEach(() => {
  dir = mkdtempSync(join(tmpdir(), "dravo-catalogues-"));
  writeFixtureCatalogues(join(dir, "catalogues"), ["pl", "fr", "pt"]);
});
afterEach(() => rmSync(dir, { recursive: true, force: true }));

function run(...extra: string[]) {
  const r = spawnSync(process.execPath, [check, "--catalogues", join(dir, "catalogues"), ...extra], { encoding: "utf8" });
  return { status: r.status, out: r.stdout + r.stderr };
}

function edit(file: string, change: (d: Record<string, string>) => void) {
  const path = join(dir, "catalogues", file);
  const d = JSON.parse(readFileSync(path, "utf8"));
  change(d);
  writeFileSync(path, JSON.stringify(d));
  return path;
}

describe("the catalogue check", () => {
  it("passes complete fixture catalogues", () => {
    expect(run()).toEqual({ status: 0, out: "catalogue check: ok\n" });
  });

  it.each([
    ["shared/fr.json", (d: Record<string, string>): void => void delete d["menu.quit"], "menu.quit: missing"],
    ["dravo/pl.json", (d: Record<string, string>): void => void (d["dravo.extra"] = "x"), "dravo.extra: not an English key"],
    ["shared/pt.json", (d: Record<string, string>): void => void (d["menu.about"] = "Sobre {aplicação}"), "menu.about: placeholders"],
    [
      "shared/pl.json",
      (d: Record<string, string>): void => void (d["reader.pptx.color.preset"] = "kolor"),
      "reader.pptx.color.preset: placeholders {} where English has {name}",
    ],
    ["shared/fr.json", (d: Record<string, string>): void => void (d["menu.quit"] = " "), "menu.quit: empty"],
    ["dravo/pt.json", (d: Record<string, string>): void => void (d["dravo.fileType"] = dravoEnglish["dravo.fileType"]), "dravo.fileType: the English text"],
    [
      "dravo/pl.json",
      (d: Record<string, string>): void => {
        const text = d["dravo.fileType"];
        delete d["dravo.fileType"];
        d["dravo.fileType"] = text;
      },
      "dravo.trans.none: out of the English order (expected dravo.fileType here)",
    ],
  ] as const)("fails when %s is changed, naming file and key", (file, change, message) => {
    const path = edit(file, change);
    const r = run();
    expect(r.status).toBe(1);
    expect(r.out).toContain(`${path}: ${message}`);
  });

  it("asks a language with a script of its own to be written in it", () => {
    writeFixtureCatalogues(join(dir, "catalogues"), ["bg"]);
    const path = edit("shared/bg.json", (d) => void (d["menu.quit"] = "Изход от {app}"));
    const r = run();
    expect(r.status).toBe(1);
    expect(r.out).toContain(`${path}: menu.about: no letter of the language's script`);
    expect(r.out).not.toContain("menu.quit: no letter");
  });

  it("with --complete, names each language without a catalogue", () => {
    const r = run("--complete");
    expect(r.status).toBe(1);
    expect(r.out).toContain(`${join(dir, "catalogues", "dravo")}: de.json: no catalogue for this language`);
    expect(r.out).not.toContain("pl.json: no catalogue");
  });

  it("fails for a key the code names that English lacks", () => {
    const src = join(dir, "src");
    mkdirSync(src);
    writeFileSync(join(src, "view.tsx"), 'const a = t("menu.quit"); const b = t("dravo.noSuchKey", { n: 1 });\n');
    const r = run("--src", src);
    expect(r.status).toBe(1);
    expect(r.out).toContain(`${join(src, "view.tsx")}: dravo.noSuchKey: not in the English catalogues`);
    expect(r.out).not.toContain("menu.quit");
  });
});
