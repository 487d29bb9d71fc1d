import { describe, expect, it } from "vitest";

import { mediaTypeOf } from "./media_type";

describe("the type a clip file is inserted with", () => {
  it.each([
    ["clip.MOV", "", "video/quicktime"],
    ["song.Mp3", "", "audio/mpeg"],
    ["noise.oga", "", "audio/ogg"],
    ["clip.bin", "video/webm", "video/webm"],
    ["clip.mp4", "application/octet-stream", "video/mp4"],
    ["notes.txt", "text/plain", null],
    ["mp4", "", null],
    ["a.mp4.", "", null],
  ])("%s reported as %j is %j", (name, reported, want) => {
    expect(mediaTypeOf(name, reported)).toBe(want);
  });
});
