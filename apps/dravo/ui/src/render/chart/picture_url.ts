// The data URL a chart's picture fill is drawn from, and the URLs of every
// picture fill a value holds: the slide's drawing and the pictures made of
// slides wait for these to decode, as for the media of pictures.

/** The picture's data URL; a picture without a type is taken as PNG. */
export function chartPictureUrl(media: { contentType?: string; data: string }): string {
  return `data:${media.contentType || "image/png"};base64,${media.data}`;
}

/** The data URLs of the picture fills (with bytes) anywhere in a value. */
export function chartPictureUrlsOf(value: unknown, out = new Set<string>(), depth = 0): Set<string> {
  if (depth > 64 || value === null || typeof value !== "object") return out;
  if (Array.isArray(value)) {
    for (const v of value) chartPictureUrlsOf(v, out, depth + 1);
    return out;
  }
  const o = value as { type?: unknown; media?: { contentType?: unknown; data?: unknown } };
  if (o.type === "picture" && o.media && typeof o.media.data === "string" && o.media.data) {
    out.add(chartPictureUrl({ contentType: typeof o.media.contentType === "string" ? o.media.contentType : "", data: o.media.data }));
    return out;
  }
  for (const v of Object.values(value)) chartPictureUrlsOf(v, out, depth + 1);
  return out;
}
