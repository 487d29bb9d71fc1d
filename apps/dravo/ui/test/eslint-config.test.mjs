// The page's lint configuration over planted sources: each fault it is
// there for is reported with its rule and line, and what the project
// writes on purpose passes.
//
//   node --test test/eslint-config.test.mjs
import { test } from "node:test";
import assert from "node:assert/strict";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

import { ESLint } from "eslint";

const root = join(dirname(fileURLToPath(import.meta.url)), "..");
const eslint = new ESLint({ cwd: root });

/** The findings for `code` as if it were the file `path` of the page: "rule@line". */
async function findings(path, code) {
  const [result] = await eslint.lintText(code, { filePath: join(root, path) });
  assert.ok(result, `${path} was not linted`);
  return result.messages.map((m) => `${m.ruleId ?? (m.message.startsWith("Unused eslint-disable") ? "unused-directive" : m.message)}@${m.line}`);
}


const FAULTS = [
  {
    name: "a hook's missing dependency",
    path: "src/views/planted/Planted.tsx",
    code: `import { useEffect, useState } from "react";\nexport function Planted({ id }: { id: number }) {\n  const [n, setN] = useState(0);\n  useEffect(() => setN(id + n), []);\n  return n;\n}\n`,
    want: ["react-hooks/exhaustive-deps@4"],
  },
  {
    name: "a hook called conditionally",
    path: "src/views/planted/Planted.tsx",
    code: `import { useEffect } from "react";\nexport function Planted({ on }: { on: boolean }) {\n  if (on) useEffect(() => undefined);\n  return null;\n}\n`,
    want: ["react-hooks/rules-of-hooks@3"],
  },
  {
    name: "a control character in a regular expression",
    path: "src/render/planted.ts",
    code: 'export const strip = (s: string) => s.replace(/\\x1f/g, "");\n',
    want: ["no-control-regex@1"],
  },
  {
    name: "a disable comment that suppresses nothing",
    path: "src/document/planted.ts",
    code: "// eslint-disable-next-line no-control-regex -- no longer needed\nexport const one = 1;\n",
    want: ["unused-directive@1"],
  },
  {
    name: "an unused value in a test",
    path: "test/planted.test.ts",
    code: "const unused = 1;\nexport {};\n",
    want: ["@typescript-eslint/no-unused-vars@1"],
  },
  {
    name: "an unused value in a plain script",
    path: "test/planted.mjs",
    code: "const unused = 1;\nexport {};\n",
    want: ["@typescript-eslint/no-unused-vars@1"],
  },
];

for (const c of FAULTS) {
  test(`reports ${c.name}`, async () => {
    const got = await findings(c.path, c.code);
    assert.deepEqual(got, c.want);
  });
}

test("passes what is written on purpose: fields left out by a leading underscore, a kept disable with its reason", async () => {
  const code = [
    "export function drop(p: { level: number; text: string }, each: (_i: number) => void) {",
    "  const { level: _level, ...rest } = p;",
    "  each(0);",
    "  // eslint-disable-next-line no-control-regex -- the control characters are what it removes",
    '  return rest.text.replace(/[\\u0000-\\u001f]/g, "");',
    "}",
    "",
  ].join("\n");
  assert.deepEqual(await findings("src/document/planted.ts", code), []);
});

test("leaves the generated files to their generator", async () => {
  for (const path of ["src/platform/model/generated.ts", "src/render/geometry/preset_catalogue.ts", "src/render/scene/builtin_table_styles.ts"])
    assert.ok(await eslint.isPathIgnored(join(root, path)), path);
  assert.ok(!(await eslint.isPathIgnored(join(root, "src/document/react.ts"))));
});
