// Opens a PPTX file through the document core ("openPptx") and answers the
// presentation, or the core's message when it cannot open it.
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { basename, dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
export const cloneDir = resolve(here, "../../../..");
export const buildDir = process.env.DRAVO_BUILD_DIR ?? join(cloneDir, "build");

/** { presentation } or { error } for the file at `path`. */
export function openPptx(path) {
  let bytes;
  try {
    bytes = readFileSync(path);
  } catch (e) {
    return { error: `cannot read ${path}: ${e.message}` };
  }
  const request = JSON.stringify({ type: "openPptx", bytesBase64: bytes.toString("base64"), name: basename(path) });
  const reply = JSON.parse(
    execFileSync(join(buildDir, "bin", "dravo-core"), { input: request + "\n", encoding: "utf8", maxBuffer: 1 << 30 }).split("\n")[0],
  );
  if (reply.err && /reader is not available/.test(reply.err.message)) return readWithTool(path);
  if (reply.err) return { error: reply.err.message };
  return { presentation: reply.ok.presentation };
}

// Until the core's own reader hook lands: the same model JSON from dravo-tool.
function readWithTool(path) {
  try {
    const out = execFileSync(join(buildDir, "bin", "dravo-tool"), ["pptx", "read", path], { encoding: "utf8", maxBuffer: 1 << 30, stdio: ["ignore", "pipe", "pipe"] });
    return { presentation: JSON.parse(out).presentation };
  } catch (e) {
    return { error: String(e.stderr ?? e.message).trim() };
  }
}
