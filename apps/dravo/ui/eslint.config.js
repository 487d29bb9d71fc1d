// The page's lint: typescript-eslint's recommended rules, the two rules of
// hooks, and control characters in regular expressions. The ctest test
// ui_lint runs it (`npx eslint src test tools` here); a finding fails it with the
// file, line and rule. An `eslint-disable` comment names a rule that runs
// and says why after `--`; one that no longer suppresses anything fails too.
//
// The type-aware rule sets are left out: with type information one run over
// the page takes longer than a minute.
import { defineConfig } from "eslint/config";
import reactHooks from "eslint-plugin-react-hooks";
import tseslint from "typescript-eslint";

export default defineConfig(
  {
    // Written by `make ts-types` from the native declarations (ui_types_fresh
    // keeps them in step), not by hand.
    ignores: [
      "src/platform/model/generated.ts",
      "src/render/geometry/preset_catalogue.ts",
      "src/render/scene/builtin_table_styles.ts",
    ],
  },
  {
    // The scripts (.mjs) are plain JavaScript modules: the same rules, no types.
    files: ["src/**/*.{ts,tsx}", "test/**/*.{ts,tsx,mjs}", "tools/**/*.test.ts"],
    extends: [tseslint.configs.recommended],
    plugins: { "react-hooks": reactHooks },
    linterOptions: { reportUnusedDisableDirectives: "error" },
    rules: {
      "react-hooks/rules-of-hooks": "error",
      "react-hooks/exhaustive-deps": "error",
      "no-control-regex": "error",
      // A leading underscore names a value left out on purpose: the fields a
      // rest pattern drops (`const { level: _level, ...rest } = p`) and the
      // parameters a callback's shape requires (as tsc's unused-parameter
      // check reads it).
      "@typescript-eslint/no-unused-vars": ["error", {
        argsIgnorePattern: "^_",
        varsIgnorePattern: "^_",
        caughtErrorsIgnorePattern: "^_",
        destructuredArrayIgnorePattern: "^_",
      }],
    },
  },
);
