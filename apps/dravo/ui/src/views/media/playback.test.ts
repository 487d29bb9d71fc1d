import { describe, expect, it } from "vitest";

import type { MediaClip } from "../../platform/model/generated";
import { bookmarkEntryLabel, bookmarksWithAdded, flagPatch, volumeLevel, volumePatch } from "./playback";
import { readMediaTime } from "./time_text";

const clip = (more: Partial<MediaClip> = {}): MediaClip => ({ kind: "video", media: 1, ...more });

describe("adding a bookmark", () => {
  const marks = [{ name: "Bookmark 1", timeMs: 2000 }, { name: "Bookmark 3", timeMs: 9000 }];

  it("names the new one after the smallest free number and keeps the list in time order; the same time again changes nothing", () => {
    const once = bookmarksWithAdded(marks, readMediaTime("00:05")!);
    expect(once).toEqual([{ name: "Bookmark 1", timeMs: 2000 }, { name: "Bookmark 2", timeMs: 5000 }, { name: "Bookmark 3", timeMs: 9000 }]);
    expect(bookmarksWithAdded(once!, readMediaTime("00:05.000")!)).toBeNull();
  });

  it.each([
    ["no bookmarks", undefined, 1200, [{ name: "Bookmark 1", timeMs: 1200 }]],
    ["names in another form do not count", [{ name: "Intro", timeMs: 0 }, { name: "bookmark 1", timeMs: 10 }], 500,
      [{ name: "Intro", timeMs: 0 }, { name: "bookmark 1", timeMs: 10 }, { name: "Bookmark 1", timeMs: 500 }]],
    ["a negative time goes to 0", [{ name: "Bookmark 1", timeMs: 100 }], -40, [{ name: "Bookmark 2", timeMs: 0 }, { name: "Bookmark 1", timeMs: 100 }]],
    ["a fraction is rounded before comparing", [{ name: "Bookmark 1", timeMs: 100 }], 99.6, null],
  ])("%s", (_, list, time, want) => expect(bookmarksWithAdded(list, time)).toEqual(want));

  it("labels a removal entry with its time", () => {
    expect(bookmarkEntryLabel({ name: "Bookmark 2", timeMs: 65432 })).toBe("Bookmark 2 (01:05.432)");
  });
});

describe("the volume level", () => {
  it.each([
    [{}, "high"],
    [{ volume: 0 }, "low"],
    [{ volume: 25000 }, "low"],
    [{ volume: 25001 }, "medium"],
    [{ volume: 50000 }, "medium"],
    [{ volume: 80000 }, "high"],
    [{ volume: 25000, muted: true }, "mute"],
  ])("of %j is %s", (c, want) => expect(volumeLevel(clip(c))).toBe(want));

  it("a level unmutes, Mute only mutes", () => {
    expect(volumePatch("low")).toEqual({ volume: 25000, muted: false });
    expect(volumePatch("mute")).toEqual({ muted: true });
  });

  it("a flag toggle sends the opposite of the first clip's flag", () => {
    expect(flagPatch(clip(), "loop")).toEqual({ loop: true });
    expect(flagPatch(clip({ rewind: true }), "rewind")).toEqual({ rewind: false });
  });
});
