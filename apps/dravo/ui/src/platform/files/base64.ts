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

/** The bytes a base64 text decodes to: three quarters of its length, less its padding. */
export function decodedSize(base64: string): number {
  const base = Math.floor((base64.length * 3) / 4);
  return base - (base64.endsWith("==") ? 2 : base64.endsWith("=") ? 1 : 0);
}
