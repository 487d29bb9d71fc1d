// The generated model types against real JSON: every command of the front
// end's command fixture must be a DravoCommand, every request seed a
// Request, and a few wrong ones must be refused (so that the types say
// something). Exit 0 when all hold; the compiler's messages otherwise.
//
//   node test/check-types.mjs CLONE_DIR
import { readFileSync, readdirSync } from "node:fs";
import { join, resolve } from "node:path";
import ts from "typescript";

const clone = resolve(process.argv[2] ?? "../../..");
const ui = join(clone, "apps/dravo/ui");
const commands = readFileSync(join(clone, "apps/dravo/core/src/core/command/payloads/testdata/front_end_commands.jsonl"), "utf8")
  .split("\n")
  .filter((l) => l.trim());
const requestDir = join(clone, "fuzz/corpus/read_request");
const requests = readdirSync(requestDir)
  .sort()
  .map((f) => ({ f, text: readFileSync(join(requestDir, f), "utf8").trim() }))
  // Seeds of the reader's other forms, which the page never sends: arrays
  // after the tag, a numeric tag, keys passed over, a unit name as an
  // object, a key given twice.
  .filter(
    ({ f }) =>
      ![
        "apply_short_arrays.json", "numeric_tag.json", "open_array.json", "undo_extra.json",
        "apply_compound.json", "apply_master_text.json", "save.json", "shape_paths.json",
      ].includes(f),
  );

let src = 'import type { DravoCommand, Request, CoreReply } from "./src/platform/model/generated";\n';
commands.forEach((c, i) => (src += `export const command${i}: DravoCommand = ${c};\n`));
requests.forEach(({ f, text }, i) => (src += `// ${f}\nexport const request${i}: Request = ${text};\n`));
src += `
// @ts-expect-error: no such command
export const wrongTag: DravoCommand = { type: "noSuchCommand" };
// @ts-expect-error: a slide id is a number
export const wrongMember: DravoCommand = { type: "deleteSlides", ids: ["1"] };
// @ts-expect-error: a member the command does not have
export const extraMember: Request = { type: "undo", steps: 2 };
export const okReply: CoreReply = { ok: { type: "state" } };
// @ts-expect-error: an error needs its code
export const badReply: CoreReply = { err: { message: "x" } };
`;

if (process.env.DRAVO_TYPES_DUMP) process.stdout.write(src);
const file = join(ui, "__type_check__.ts");
const host = ts.createCompilerHost({});
const original = host.readFile.bind(host);
host.readFile = (p) => (resolve(p) === file ? src : original(p));
const exists = host.fileExists.bind(host);
host.fileExists = (p) => resolve(p) === file || exists(p);
const program = ts.createProgram(
  [file],
  { strict: true, noEmit: true, target: ts.ScriptTarget.ES2022, module: ts.ModuleKind.ESNext, moduleResolution: ts.ModuleResolutionKind.Bundler, skipLibCheck: true, types: [] },
  host,
);
const diagnostics = ts.getPreEmitDiagnostics(program);
if (diagnostics.length) {
  process.stderr.write(ts.formatDiagnostics(diagnostics, { getCanonicalFileName: (f) => f, getCurrentDirectory: () => ui, getNewLine: () => "\n" }));
  process.exit(1);
}
console.log(`types hold for ${commands.length} commands and ${requests.length} requests`);
