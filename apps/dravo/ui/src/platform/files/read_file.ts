// Every file the user picks for the document (pictures, clips, posters,
// slides to reuse, designs) is read here. Its size is checked before a byte
// is read: the whole file becomes one base64 text, and past a few hundred
// megabytes the engine's string limit or its memory would give out mid-way.

import type { Translate } from "../i18n/translator";
import { bytesToBase64 } from "./base64";

/** The largest file read: 256 MiB, under the string limits of both engines the page runs in. */
export const FILE_READ_LIMIT = 256 * 1024 * 1024;

/** A picked file as far as reading needs it. */
export interface PickedFile {
  readonly name?: string;
  readonly size: number;
  arrayBuffer(): Promise<ArrayBuffer>;
}

export type FileRead = { readonly ok: true; readonly base64: string } | { readonly ok: false; readonly message: string };

/** The file's bytes as standard base64, or the message saying why they were not read. */
export async function readFileBase64(file: PickedFile, translate: Translate, limit: number = FILE_READ_LIMIT): Promise<FileRead> {
  const name = file.name ?? "";
  if (file.size > limit) {
    return { ok: false, message: translate("dravo.file.tooLarge", { name, limit: `${Math.floor(limit / (1024 * 1024))} MiB` }) };
  }
  try {
    return { ok: true, base64: bytesToBase64(new Uint8Array(await file.arrayBuffer())) };
  } catch (e) {
    const why = e instanceof Error ? e.message : String(e);
    return { ok: false, message: translate("dravo.file.unreadable", { name, error: why }) };
  }
}

/** What reading needs of the store: its translation and its toast stack. */
export interface FileReadSink {
  readonly translate: Translate;
  pushError(text: string): void;
}

/** Reads a picked file and hands its base64 on; a refusal or a failed read goes to the toast stack and nothing is handed on. */
export function readPickedFile(sink: FileReadSink, file: PickedFile, use: (base64: string) => unknown): Promise<void> {
  return readFileBase64(file, sink.translate).then((read) => {
    if (read.ok) void use(read.base64);
    else sink.pushError(read.message);
  });
}
