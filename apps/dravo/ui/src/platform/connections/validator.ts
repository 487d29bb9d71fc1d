// What a guarded save compares the server's file with: the version this
// window last read or wrote. A strong entity tag goes into If-Match; a weak
// tag never does (If-Match compares strongly, so it would refuse every
// save). Without a strong tag the version is the weak tag, the
// last-modified time and the size, compared with a PROPFIND just before the
// PUT, which also carries If-Unmodified-Since.
//
// The location keeps the version as its "etag" text: a strong tag as the
// server sent it, else "since=MS;size=N;tag=W/\"...\"" (each part optional,
// the tag last) — the same text the desktop host writes.

export interface SaveValidator {
  strongTag?: string;
  since?: number;
  size?: number;
  weakTag?: string;
}

export function isStrongTag(tag: string): boolean {
  return tag !== "" && !tag.startsWith("W/");
}

export function opaqueTag(tag: string): string {
  return tag.startsWith("W/") ? tag.slice(2) : tag;
}

export function validatorText(v: SaveValidator): string | null {
  if (v.strongTag !== undefined) return v.strongTag;
  const parts: string[] = [];
  if (v.since !== undefined && Number.isInteger(v.since)) parts.push(`since=${v.since}`);
  if ((v.since !== undefined || v.weakTag !== undefined) && v.size !== undefined && Number.isInteger(v.size) && v.size >= 0) parts.push(`size=${v.size}`);
  if (v.weakTag !== undefined) parts.push(`tag=${v.weakTag}`);
  return parts.length > 0 ? parts.join(";") : null;
}

export function parseValidator(text: string): SaveValidator | null {
  if (text === "") return null;
  if (text.startsWith("W/")) return { weakTag: text };
  if (!/^(since|size|tag)=/.test(text)) return { strongTag: text };
  const v: SaveValidator = {};
  let rest = text;
  while (rest !== "") {
    if (rest.startsWith("tag=")) {
      if (rest.length === 4) return null;
      v.weakTag = rest.slice(4);
      break;
    }
    const semi = rest.indexOf(";");
    const item = semi < 0 ? rest : rest.slice(0, semi);
    rest = semi < 0 ? "" : rest.slice(semi + 1);
    const m = /^(since|size)=(-?\d+)$/.exec(item);
    if (!m) return null;
    const key = m[1] as "since" | "size";
    if (v[key] !== undefined) return null;
    v[key] = Number(m[2]);
  }
  return v.since !== undefined || v.weakTag !== undefined ? v : null;
}

export function validatorMatches(v: SaveValidator, entry: { etag: string | null; modified: number | null; size: number | null }): boolean {
  if (v.strongTag !== undefined) return entry.etag === v.strongTag;
  if (v.weakTag !== undefined && (entry.etag === null || opaqueTag(entry.etag) !== opaqueTag(v.weakTag))) return false;
  if (v.since !== undefined && (entry.modified === null || entry.modified > v.since)) return false;
  if (v.size !== undefined && entry.size !== v.size) return false;
  return true;
}

/** An HTTP date of milliseconds since 1970, whole seconds. */
export function httpDate(ms: number): string {
  return new Date(Math.floor(ms / 1000) * 1000).toUTCString();
}
