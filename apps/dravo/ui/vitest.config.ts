// Two projects: "unit" runs the page's modules in happy-dom; "browser"
// drives Debian's chromium through playwright-core against the built page
// served by test/harness.mjs.
import { fileURLToPath } from "node:url";
import { defineConfig } from "vitest/config";

export default defineConfig({
  resolve: {
    alias: { "@catalogues": fileURLToPath(new URL("./src/platform/i18n/locales", import.meta.url)) },
  },
  test: {
    projects: [
      {
        extends: true,
        test: {
          name: "unit",
          environment: "happy-dom",
          include: ["src/**/*.test.ts", "src/**/*.test.tsx"],
          exclude: ["src/**/*.store.test.ts"],
          // A limit against a test that hangs, not a speed figure: beside
          // the other suites on a busy machine a test that takes half a
          // second here can take several.
          testTimeout: 20000,
        },
      },
      {
        // The editor store against a real dravo-core child, in Node.
        extends: true,
        test: {
          name: "store",
          environment: "node",
          include: ["src/**/*.store.test.ts"],
          testTimeout: 30000,
        },
      },
      {
        test: {
          name: "browser",
          environment: "node",
          include: ["test/**/*.test.ts", "tools/**/*.test.ts"],
          testTimeout: 30000,
          hookTimeout: 30000,
          fileParallelism: false,
        },
      },
    ],
  },
});
