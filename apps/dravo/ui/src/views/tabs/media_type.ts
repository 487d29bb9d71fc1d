// The media type a chosen clip file is inserted with: a reported audio or
// video type as it is, else the type its extension names; null when the
// file cannot be inserted.

const BY_EXTENSION: Readonly<Record<string, string>> = {
  mp4: "video/mp4", m4v: "video/mp4", webm: "video/webm", ogv: "video/ogg", mov: "video/quicktime",
  mp3: "audio/mpeg", wav: "audio/wav", ogg: "audio/ogg", oga: "audio/ogg", m4a: "audio/mp4",
};

export function mediaTypeOf(name: string, reported: string): string | null {
  if (reported.startsWith("audio/") || reported.startsWith("video/")) return reported;
  const dot = name.lastIndexOf(".");
  if (dot < 0) return null;
  const ext = name.slice(dot + 1).toLowerCase();
  return Object.hasOwn(BY_EXTENSION, ext) ? BY_EXTENSION[ext] : null;
}
