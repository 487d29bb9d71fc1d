import { describe, expect, it, vi } from "vitest";
import { FILE_READ_LIMIT, readFileBase64, readPickedFile } from "./read_file";

const translate = (key: string, params?: Record<string, unknown>) => `${key} ${JSON.stringify(params ?? {})}`;

function picked(name: string, bytes: number[], size = bytes.length) {
  const arrayBuffer = vi.fn(() => Promise.resolve(new Uint8Array(bytes).buffer));
  return { name, size, arrayBuffer };
}

describe("reading a picked file", () => {
  it("gives the bytes as standard base64", async () => {
    expect(await readFileBase64(picked("a.png", [0, 1, 2, 250, 251]), translate)).toEqual({ ok: true, base64: "AAEC+vs=" });
  });

  it("refuses a file over the limit before reading a byte, naming the file and the limit", async () => {
    const big = picked("clip.webm", [], 300 * 1024 * 1024);
    const read = await readFileBase64(big, translate);
    expect(read).toEqual({ ok: false, message: 'dravo.file.tooLarge {"name":"clip.webm","limit":"256 MiB"}' });
    expect(big.arrayBuffer).not.toHaveBeenCalled();
  });

  it("reads a file of exactly the limit", async () => {
    const edge = picked("edge.bin", [7], FILE_READ_LIMIT);
    expect((await readFileBase64(edge, translate)).ok).toBe(true);
  });

  it("turns a failed read into a message and hands nothing on", async () => {
    const broken = { name: "gone.mp4", size: 10, arrayBuffer: () => Promise.reject(new Error("NotReadableError")) };
    const errors: string[] = [];
    const use = vi.fn();
    await readPickedFile({ translate, pushError: (t) => errors.push(t) }, broken, use);
    expect(use).not.toHaveBeenCalled();
    expect(errors).toEqual(['dravo.file.unreadable {"name":"gone.mp4","error":"NotReadableError"}']);
  });
});
