// A picture made ready to go along with a request: used as it is when it is
// a base64 data address of an accepted type within the size limits, else
// scaled to a longest side of 1568 pixels and encoded as PNG, then JPEG
// 0.85, then JPEG 0.7 over white, the first that fits in 5 MB.
import { decodedSize } from "../../files/base64";
import { AiError } from "../client/types";
import type { Picture } from "./ai_store";

export const ACCEPTED_PICTURE_TYPES: readonly string[] = ["image/png", "image/jpeg", "image/gif", "image/webp"];
export const PICTURE_LONGEST_SIDE = 1568;
export const PICTURE_BYTES = 5242880;

const DATA_ADDRESS = /^data:([^;,]+);base64,(.*)$/s;

/** The type and base64 data of a data address, when it is one of an accepted type. */
function acceptedData(url: string): { mediaType: string; data: string } | null {
  const m = DATA_ADDRESS.exec(url);
  if (!m || !ACCEPTED_PICTURE_TYPES.includes(m[1].toLowerCase())) return null;
  return { mediaType: m[1].toLowerCase(), data: m[2] };
}

/** The scaled size: the longest side at most 1568, each side rounded and at least 1. */
export function scaledSize(width: number, height: number): { width: number; height: number } {
  const longest = Math.max(width, height);
  if (longest <= PICTURE_LONGEST_SIDE) return { width, height };
  const f = PICTURE_LONGEST_SIDE / longest;
  return { width: Math.max(1, Math.round(width * f)), height: Math.max(1, Math.round(height * f)) };
}

async function load(url: string): Promise<HTMLImageElement> {
  const img = new Image();
  img.src = url;
  try {
    await img.decode();
  } catch {
    throw new AiError("imageUnsupported", "The picture could not be loaded");
  }
  if (!img.naturalWidth || !img.naturalHeight) throw new AiError("imageUnsupported", "The picture has no size");
  return img;
}

export async function preparePicture(url: string, label: string): Promise<Picture> {
  const img = await load(url);
  const width = img.naturalWidth, height = img.naturalHeight;
  const given = acceptedData(url);
  if (given && Math.max(width, height) <= PICTURE_LONGEST_SIDE && decodedSize(given.data) <= PICTURE_BYTES) {
    return { ...given, width, height, label };
  }
  const size = scaledSize(width, height);
  const canvas = document.createElement("canvas");
  canvas.width = size.width;
  canvas.height = size.height;
  const g = canvas.getContext("2d");
  if (!g) throw new AiError("imageUnsupported", "The picture could not be drawn");
  const encodings: readonly [string, number | undefined][] = [["image/png", undefined], ["image/jpeg", 0.85], ["image/jpeg", 0.7]];
  for (const [type, quality] of encodings) {
    g.clearRect(0, 0, size.width, size.height);
    if (type === "image/jpeg") {
      g.fillStyle = "#ffffff";
      g.fillRect(0, 0, size.width, size.height);
    }
    g.drawImage(img, 0, 0, size.width, size.height);
    const encoded = acceptedData(canvas.toDataURL(type, quality));
    if (!encoded) throw new AiError("imageUnsupported", "The picture could not be encoded");
    if (decodedSize(encoded.data) <= PICTURE_BYTES) return { ...encoded, width: size.width, height: size.height, label };
  }
  throw new AiError("imageTooLarge", "The picture is larger than 5 MB even after scaling it down");
}
