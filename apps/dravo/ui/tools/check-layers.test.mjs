// The floor check over small planted trees: each breach it must catch is
// named with the importing file and line, and what is allowed passes.
//
//   node --test tools/check-layers.test.mjs
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

import { checkLayers } from "./check-layers.mjs";

const script = join(dirname(fileURLToPath(import.meta.url)), "check-layers.mjs");

// A tree of floors that keeps every rule: views over document over render
// over platform, one folder of a floor using another one way only.
const CLEAN = {
  "platform/model/types.ts": "export type Id = number;\n",
  "platform/i18n/translate.ts": 'import type { Id } from "../model/types";\nexport const t = (id: Id) => String(id);\n',
  "render/scene/draw.ts": 'import { t } from "../../platform/i18n/translate";\nexport const draw = () => t(1);\n',
  "document/store/store.ts": 'import { draw } from "../../render/scene/draw";\nexport const store = { draw };\n',
  "document/store/ops/edit.ts": 'import { store } from "../store";\nexport const edit = () => store;\n',
  "document/react.ts": 'import { store } from "./store/store";\nexport const useStore = () => store;\n',
  "views/controls/Button.tsx": "export const Button = () => null;\n",
  "views/stage/Stage.tsx": 'import { Button } from "../controls/Button";\nimport { useStore } from "../../document/react";\nexport const Stage = () => [Button, useStore];\n',
  "app/main.tsx": 'import { Stage } from "../views/stage/Stage";\nimport "./styles.css";\nexport default Stage;\n',
  "app/styles.css": "body {}\n",
};

function plant(files) {
  const root = mkdtempSync(join(tmpdir(), "floors-"));
  for (const [rel, text] of Object.entries(files)) {
    mkdirSync(dirname(join(root, rel)), { recursive: true });
    writeFileSync(join(root, rel), text);
  }
  return root;
}

function check(extra, map) {
  const root = plant({ ...CLEAN, ...extra });
  try {
    return checkLayers(root, map);
  } finally {
    rmSync(root, { recursive: true, force: true });
  }
}

test("a tree that keeps its floors passes", () => {
  assert.deepEqual(check({}), []);
});

test("an import that points up a floor fails, naming the importing file and line", () => {
  for (const [file, text, line] of [
    ["render/scene/draw.ts", 'import { t } from "../../platform/i18n/translate";\nimport { store } from "../../document/store/store";\nexport const draw = () => [t, store];\n', 2],
    // types tie a floor to the one above as much as values do
    ["render/scene/draw.ts", 'import type { Stage } from "../../views/stage/Stage";\nexport const draw = (s: typeof Stage) => s;\n', 1],
    ["platform/model/types.ts", 'export type Id = number;\nexport { Stage } from "../../views/stage/Stage";\n', 2],
    ["document/store/ops/edit.ts", 'export const edit = () => import("../../../app/main");\n', 1],
    ["views/controls/Button.tsx", 'import {\n  Stage,\n} from "../../app/main";\nexport const Button = () => Stage;\n', 1],
  ]) {
    const problems = check({ [file]: text });
    assert.equal(problems.length, 1, `${file}: ${JSON.stringify(problems)}`);
    assert.equal(problems[0].kind, "up");
    assert.equal(problems[0].file, file);
    assert.equal(problems[0].line, line);
    assert.match(problems[0].text, new RegExp(`^${file.replace(/[.]/g, "\\.")}:${line}: imports `));
  }
});

test("two folders of one floor that import each other fail, each import named", () => {
  const problems = check({
    "views/controls/Button.tsx": 'import { Stage } from "../stage/Stage";\nexport const Button = () => Stage;\n',
  });
  assert.deepEqual(problems.map((p) => [p.kind, p.file]).sort(), [
    ["cycle", "views/controls/Button.tsx"],
    ["cycle", "views/stage/Stage.tsx"],
  ]);
  assert.match(problems[0].text, /closing the loop views\/(controls|stage) -> views\/(stage|controls) -> views\/(controls|stage)/);
});

test("a loop through three folders is caught, and a module at a floor's top is a folder of its own", () => {
  const problems = check({
    "views/controls/Button.tsx": 'import { Menu } from "../menus/Menu";\nexport const Button = () => Menu;\n',
    "views/menus/Menu.tsx": 'import { Stage } from "../stage/Stage";\nexport const Menu = () => Stage;\n',
    // document/react.ts and document/store reach each other
    "document/store/store.ts": 'import { useStore } from "../react";\nexport const store = { useStore };\n',
  });
  const files = problems.filter((p) => p.kind === "cycle").map((p) => p.file).sort();
  assert.deepEqual(files, [
    "document/react.ts", "document/store/store.ts",
    "views/controls/Button.tsx", "views/menus/Menu.tsx", "views/stage/Stage.tsx",
  ]);
});

test("two modules of one folder that import each other fail, a type import too, each import named", () => {
  const problems = check({
    "document/store/store.ts": 'import type { Edit } from "./ops/edit";\nimport { draw } from "../../render/scene/draw";\nexport const store = { draw };\nexport type S = Edit;\n',
    "document/store/ops/edit.ts": 'import { store } from "../store";\nexport const edit = () => store;\nexport type Edit = number;\n',
  });
  assert.deepEqual(problems.map((p) => [p.kind, p.file, p.line]).sort(), [
    ["module-cycle", "document/store/ops/edit.ts", 1],
    ["module-cycle", "document/store/store.ts", 1],
  ]);
  for (const p of problems) {
    assert.match(p.text, /closing the loop document\/store\/(ops\/edit|store)\.ts -> document\/store\/(store|ops\/edit)\.ts -> document\/store\/(ops\/edit|store)\.ts$/);
  }
});

test("a loop through three modules of one folder is caught, a re-export and a dynamic import closing it", () => {
  const problems = check({
    "document/store/ops/edit.ts": 'import { store } from "../store";\nexport { tables } from "./tables";\nexport const edit = () => store;\n',
    "document/store/ops/tables.ts": 'export const tables = () => import("./text");\n',
    "document/store/ops/text.ts": 'import { edit } from "./edit";\nexport const text = edit;\n',
    // one module using another of its folder one way is no loop
    "platform/i18n/plural.ts": 'import { t } from "./translate";\nexport const plural = t;\n',
  });
  assert.deepEqual(problems.map((p) => [p.kind, p.file, p.line]).sort(), [
    ["module-cycle", "document/store/ops/edit.ts", 2],
    ["module-cycle", "document/store/ops/tables.ts", 1],
    ["module-cycle", "document/store/ops/text.ts", 1],
  ]);
});

test("what is not an import counts for nothing", () => {
  assert.deepEqual(
    check({
      "render/scene/draw.ts":
        '// import { store } from "../../document/store/store";\n/* import("../../app/main") */\nconst path = "../../app/main";\nexport const draw = () => path;\n',
    }),
    [],
  );
});

test("a module outside every floor is reported", () => {
  const problems = check({ "shared/util.ts": "export const x = 1;\n" });
  assert.deepEqual(problems.map((p) => [p.kind, p.file]), [["unplaced", "shared/util.ts"]]);
});

test("a map places the folders of a tree not yet on floors", () => {
  const problems = check(
    { "store/state.ts": 'import { Stage } from "../stage/Stage";\nexport const s = Stage;\n', "stage/Stage.tsx": "export const Stage = 1;\n" },
    { platform: "platform", render: "render", document: "document", views: "views", app: "app", store: "document", stage: "views" },
  );
  assert.deepEqual(problems.map((p) => [p.kind, p.file]), [["up", "store/state.ts"]]);
});

test("the command line exits 1 and prints the importing file", () => {
  const root = plant({ ...CLEAN, "render/scene/draw.ts": 'import { store } from "../../document/store/store";\nexport const d = store;\n' });
  try {
    let out = "";
    let status = 0;
    try {
      execFileSync(process.execPath, [script, "--src", root], { encoding: "utf8" });
    } catch (e) {
      status = e.status;
      out = e.stdout;
    }
    assert.equal(status, 1);
    assert.match(out, /^render\/scene\/draw\.ts:1: imports \.\.\/\.\.\/document\/store\/store \(document\/ is above render\/\)$/m);
  } finally {
    rmSync(root, { recursive: true, force: true });
  }
});
