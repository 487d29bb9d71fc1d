// The show's media elements play object URLs, not the store's "data:" URLs:
// a blob is decoded once and the element streams from it. The resolver
// keeps one object URL per data URL, and lets go of those the presentation
// now shown no longer holds.

export interface ObjectUrls {
  createObjectURL(blob: Blob): string;
  revokeObjectURL(url: string): void;
}

/** The bytes and media type of a "data:" URL, or null when it is not one. */
export function decodeDataUrl(url: string): { type: string; bytes: Uint8Array } | null {
  if (!/^data:/i.test(url)) return null;
  const comma = url.indexOf(",");
  if (comma < 0) return null;
  const head = url.slice(5, comma);
  const parts = head.split(";");
  const base64 = parts.length > 1 && parts[parts.length - 1].trim().toLowerCase() === "base64";
  const type = (parts[0] ?? "").trim() || "application/octet-stream";
  const payload = url.slice(comma + 1);
  if (base64) {
    try {
      const text = atob(payload.replace(/\s+/g, ""));
      const bytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
      return { type, bytes };
    } catch {
      return null;
    }
  }
  try {
    return { type, bytes: new TextEncoder().encode(decodeURIComponent(payload)) };
  } catch {
    return null;
  }
}

function pageObjectUrls(): ObjectUrls | null {
  if (typeof URL === "undefined" || typeof URL.createObjectURL !== "function" || typeof Blob === "undefined") return null;
  return { createObjectURL: (b) => URL.createObjectURL(b), revokeObjectURL: (u) => URL.revokeObjectURL(u) };
}

export class MediaUrlResolver {
  private readonly urls = new Map<string, string>();

  constructor(private readonly env: ObjectUrls | null = pageObjectUrls()) {}

  /** The object URL standing for `url`; anything else (or no object URLs) passes through. */
  resolve(url: string): string {
    if (!this.env) return url;
    const known = this.urls.get(url);
    if (known) return known;
    const data = decodeDataUrl(url);
    if (!data) return url;
    const blob = new Blob([data.bytes as BlobPart], { type: data.type });
    const made = this.env.createObjectURL(blob);
    this.urls.set(url, made);
    return made;
  }

  /** Revokes and forgets every object URL whose data URL is not in `keep`. */
  retain(keep: Iterable<string>): void {
    const kept = new Set(keep);
    for (const [data, obj] of this.urls) {
      if (kept.has(data)) continue;
      this.env?.revokeObjectURL(obj);
      this.urls.delete(data);
    }
  }

  /** How many object URLs are held. */
  get size(): number {
    return this.urls.size;
  }
}

/** The page's one resolver. */
export const pageMediaUrls = new MediaUrlResolver();
