// Standard base64 for files crossing the host boundary: encoded in slices
// of 32768 bytes, decoded byte by byte.

const SLICE = 32768;

export function bytesToBase64(bytes: Uint8Array): string {
  let binary = "";
  for (let i = 0; i < bytes.length; i += SLICE) binary += String.fromCharCode(...bytes.subarray(i, i + SLICE));
  return btoa(binary);
}

export function base64ToBytes(text: string): Uint8Array<ArrayBuffer> {
  const binary = atob(text);
  const out = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) out[i] = binary.charCodeAt(i);
  return out;
}

/**
 * A file's contents in the form each side of a transfer wants: the host's
 * commands carry base64 text, the browser's own requests bytes. Each form is
 * made from the other at most once, when it is first asked for, so a file
 * that comes as text and goes on as text is never decoded and encoded again.
 */
export class FileContents {
  private constructor(
    private text: string | null,
    private raw: Uint8Array | null,
  ) {}

  static fromBase64(text: string): FileContents {
    return new FileContents(text, null);
  }

  static fromBytes(bytes: Uint8Array): FileContents {
    return new FileContents(null, bytes);
  }

  base64(): string {
    if (this.text === null) this.text = bytesToBase64(this.raw ?? new Uint8Array());
    return this.text;
  }

  bytes(): Uint8Array {
    if (this.raw === null) this.raw = base64ToBytes(this.text ?? "");
    return this.raw;
  }

  /** The number of bytes, counted without decoding. */
  get size(): number {
    return this.raw !== null ? this.raw.length : decodedSize(this.text ?? "");
  }
}

/** The bytes a base64 text decodes to: three quarters of its length, less its padding. */
export function decodedSize(base64: string): number {
  const base = Math.floor((base64.length * 3) / 4);
  return base - (base64.endsWith("==") ? 2 : base64.endsWith("=") ? 1 : 0);
}
