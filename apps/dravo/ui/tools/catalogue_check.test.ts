// The catalogue check over fixture catalogues: complete files pass; a
// missing or extra key, a key out of order, an empty or English text, other
// placeholders, a text outside its language's script, a missing language
// or a key the code names that English lacks fail, naming file and key; so
// do a plural form that drops the count where its category is more than
// one number, two commands of one group that read alike, a notice's close
// button that does not read as Close, a plain space where French wants a
// no-break one, and a built chunk named after a language that is not its
// catalogue.
import { spawnSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { afterEach, beforeEach, describe, expect, it } from "vitest";

import dravoEnglish from "../src/platform/i18n/dravo.en.json";
import { writeFixtureCatalogues } from "../test/fixture-catalogues.mjs";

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
    [
      "shared/fr.json",
      (d: Record<string, string>): void => void (d["recovery.title.one"] = "[fr] Document récupéré\u00a0: modifications non enregistrées."),
      'recovery.title.one: no {count}, but "one" also stands for 0, …',
    ],
    [
      "shared/pl.json",
      (d: Record<string, string>): void => void (d["status.warnings.many"] = "[pl] Ostrzeżenia: {first}"),
      'status.warnings.many: no {count}, but "many" also stands for 0, 5, 6, …',
    ],
    [
      "shared/pt.json",
      (d: Record<string, string>): void => void (d["status.warnings.one"] = "[pt] {count} aviso"),
      "status.warnings.one: placeholders {} where English has {first}",
    ],
    [
      "shared/pl.json",
      (d: Record<string, string>): void => void (d["cmd.dismiss"] = d["recovery.discard"]),
      `cmd.dismiss: "[pl] Discard" where it reads as common.close ("[pl] Close")`,
    ],
    [
      "dravo/pt.json",
      (d: Record<string, string>): void => void (d["dravo.table.clearStyle"] = d["dravo.table.deleteTable"]),
      'dravo.table.clearStyle: reads "[pt] Delete table" as dravo.table.deleteTable of its group, where English has "Clear table", "Delete table"',
    ],
    [
      "dravo/fr.json",
      (d: Record<string, string>): void => void (d["dravo.record"] = "[fr] Save"),
      "dravo.record: reads \"[fr] Save\" as cmd.save does",
    ],
    [
      "shared/fr.json",
      (d: Record<string, string>): void => void (d["menu.quit"] = "[fr] Quitter {app} ?"),
      "menu.quit: a plain space before a colon",
    ],
  ] as const)("fails when %s is changed, naming file and key", (file, change, message) => {
    const path = edit(file, change);
    const r = run();
    expect(r.status).toBe(1);
    expect(r.out).toContain(`${path}: ${message}`);
  });

  it("lets a plural form leave the count out where its category is one number, and the listed keys of a group read alike", () => {
    edit("shared/pl.json", (d) => void (d["recovery.title.one"] = "[pl] Odzyskany dokument: niezapisane zmiany."));
    edit("dravo/pl.json", (d) => {
      d["dravo.dir.toLeft"] = d["dravo.dir.left"];
      d["dravo.setup.title"] = d["dravo.setup.titleDots"];
      d["dravo.chart.insertTip"] = d["dravo.chart.insertTitle"];
    });
    expect(run()).toEqual({ status: 0, out: "catalogue check: ok\n" });
    // A pair listed for other languages only is still a fault here.
    const path = edit("dravo/pt.json", (d) => void (d["dravo.notes"] = d["dravo.speakerNotes"]));
    expect(run().out).toContain(`${path}: dravo.notes: reads "[pt] Speaker notes" as dravo.speakerNotes of its group`);
  });

  it("with --dist, names a chunk called after a language that is none of its catalogues", () => {
    const assets = join(dir, "dist", "assets");
    mkdirSync(assets, { recursive: true });
    writeFileSync(join(assets, "es-B1xk_9aQ.js"), "export function toCanvas(){}\n");
    writeFileSync(join(assets, "fr-Qm3-aZ0p.js"), 'const messages={"menu.quit":"Quitter"};\nexport default messages;\n');
    writeFileSync(join(assets, "screenshot-B1xk_9aQ.js"), "export function toCanvas(){}\n");
    const r = run("--dist", join(dir, "dist"));
    expect(r.status).toBe(1);
    expect(r.out).toContain(`${join(assets, "es-B1xk_9aQ.js")}: es: a chunk named after a language that is none of its catalogues`);
    expect(r.out).not.toMatch(/fr-Qm3|screenshot/);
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
