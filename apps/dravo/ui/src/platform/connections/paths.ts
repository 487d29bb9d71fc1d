// Connection-relative paths: "/"-separated, beginning with "/", without
// empty, "." or ".." segments, NUL or backslash; "/" is the root folder.

import { ConnectorError } from "./errors";

export function normalizePath(text: string): string {
  const kept: string[] = [];
  for (const segment of text.split("/")) {
    if (segment === "" || segment === ".") continue;
    if (segment === ".." || segment.includes("\u0000") || segment.includes("\\"))
      throw new ConnectorError("invalid", `invalid path "${text}"`);
    kept.push(segment);
  }
  return "/" + kept.join("/");
}

export function joinPath(folder: string, name: string): string {
  if (name === "" || name.includes("/")) throw new ConnectorError("invalid", `invalid file name "${name}"`);
  const base = normalizePath(folder);
  return normalizePath(base === "/" ? `/${name}` : `${base}/${name}`);
}

export function parentPath(path: string): string {
  const p = normalizePath(path);
  const cut = p.lastIndexOf("/");
  return cut <= 0 ? "/" : p.slice(0, cut);
}

export function lastSegment(path: string): string {
  const cut = path.lastIndexOf("/");
  return cut < 0 ? path : path.slice(cut + 1);
}

/** "/" and every ancestor down to the path itself: /a/b gives /, /a, /a/b. */
export function pathPrefixes(path: string): string[] {
  const p = normalizePath(path);
  const out = ["/"];
  if (p === "/") return out;
  let acc = "";
  for (const segment of p.slice(1).split("/")) {
    acc += "/" + segment;
    out.push(acc);
  }
  return out;
}

const UNRESERVED = /[A-Za-z0-9\-._~]/;

/** One segment percent-encoded over its UTF-8 bytes, upper-case hexadecimal digits. */
export function encodeSegment(text: string): string {
  let out = "";
  for (const byte of new TextEncoder().encode(text)) {
    const c = String.fromCharCode(byte);
    out += byte < 0x80 && UNRESERVED.test(c) ? c : "%" + byte.toString(16).toUpperCase().padStart(2, "0");
  }
  return out;
}

export function encodePath(path: string): string {
  return path.split("/").map(encodeSegment).join("/");
}
