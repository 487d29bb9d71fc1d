import { describe, expect, it } from "vitest";

import dravoEnglish from "../../platform/i18n/dravo.en.json";
import sharedEnglish from "../../platform/i18n/shared.en.json";
import { Translator } from "../../platform/i18n/translator";
import type { Animation, Shape, Slide, Transition } from "../../platform/model/generated";
import { effectOptionEntries, reversedPath, soundEntries, soundNameKey, transitionOptionEntries, triggerEntries, type TimingEntry } from "./timing_menus";

const tr = new Translator();
tr.extend({ en: { ...sharedEnglish, ...dravoEnglish } });
const t = tr.bind("en");

/** The menu as lines: "— label" for a separator, "label" or "label ✓" for a choice, "(label)" when disabled. */
function lines<A>(entries: readonly TimingEntry<A>[]): string[] {
  return entries.map((e) => {
    if (e.separator) return `— ${e.label ?? ""}`.trimEnd();
    const text = `${e.label}${e.checked ? " ✓" : ""}`;
    return e.disabled ? `(${text})` : text;
  });
}
const actOf = <A,>(entries: readonly TimingEntry<A>[], id: string): A | undefined => {
  const e = entries.find((x) => !x.separator && x.id === id);
  return e && !e.separator ? e.act : undefined;
};

const anim = (extra: Partial<Animation>): Animation => ({ id: 7, shape: 2, kind: "entrance", effect: "fade", trigger: "onClick", durationMs: 500, ...extra });
const textShape = (text: string): Shape => ({
  id: 2, name: "Title", transform: { x: 0, y: 0, width: 10, height: 10 },
  kind: { kind: "auto", value: { geometry: "rect", text: { paragraphs: [{ runs: [{ text }] }] } } },
} as unknown as Shape);

describe("transition effect options", () => {
  it.each<[string, Transition, string[]]>([
    ["push: four sides, the stored one checked", { kind: "push", durationMs: 1000, direction: "up" },
      ["From Right", "From Bottom ✓", "From Left", "From Top"]],
    ["push without a direction checks the default", { kind: "push", durationMs: 1000 },
      ["From Right ✓", "From Bottom", "From Left", "From Top"]],
    ["switch reads left and right plainly", { kind: "switch", durationMs: 1250 }, ["Left ✓", "Right"]],
    ["shred has directions, a separator, then options", { kind: "shred", durationMs: 2000, option: "particles" },
      ["In ✓", "Out", "—", "Strips", "Particles ✓"]],
    ["morph has options only", { kind: "morph", durationMs: 2000 }, ["Objects ✓", "Words", "Characters"]],
    ["fade has nothing", { kind: "fade", durationMs: 700 }, []],
  ])("%s", (_n, transition, want) => {
    expect(lines(transitionOptionEntries(transition, t))).toEqual(want);
  });

  it("a choice sends the direction or the option", () => {
    const entries = transitionOptionEntries({ kind: "shred", durationMs: 2000 }, t);
    expect(actOf(entries, "dir-out")).toEqual({ direction: "out" });
    expect(actOf(entries, "opt-strips")).toEqual({ option: "strips" });
  });
});

describe("transition sound menu", () => {
  it.each<[string, Transition["sound"], string[], string]>([
    ["no sound: loop disabled", null, ["[No Sound] ✓", "[Stop Previous Sound]", "Other Sound…", "—", "(Loop Until Next Sound)"], "dravo.sound.none"],
    ["stop previous: loop disabled", { kind: "stopPrevious" },
      ["[No Sound]", "[Stop Previous Sound] ✓", "Other Sound…", "—", "(Loop Until Next Sound)"], "dravo.sound.stop"],
    ["a file: loop enabled", { kind: "play", value: { media: 3 } },
      ["[No Sound]", "[Stop Previous Sound]", "Other Sound… ✓", "—", "Loop Until Next Sound"], "dravo.sound.file"],
    ["a looping file", { kind: "play", value: { media: 3, loop: true } },
      ["[No Sound]", "[Stop Previous Sound]", "Other Sound… ✓", "—", "Loop Until Next Sound ✓"], "dravo.sound.file"],
  ])("%s", (_n, sound, want, name) => {
    expect(lines(soundEntries(sound, t))).toEqual(want);
    expect(soundNameKey(sound)).toBe(name);
  });

  it("loop switches to the opposite", () => {
    expect(actOf(soundEntries({ kind: "play", value: { media: 3, loop: true } }, t), "sound-loop")).toEqual({ loop: false });
    expect(actOf(soundEntries({ kind: "play", value: { media: 3 } }, t), "sound-loop")).toEqual({ loop: true });
  });
});

describe("animation effect options", () => {
  it.each<[string, Partial<Animation>, Shape | null, string[]]>([
    ["no options: only More", { effect: "fade" }, null, ["More Effect Options…"]],
    ["fly in from the right", { effect: "flyIn", direction: "right" }, null,
      ["— Direction", "From Bottom", "From Left", "From Right ✓", "From Top", "From Bottom-Left", "From Bottom-Right", "From Top-Left", "From Top-Right", "—", "More Effect Options…"]],
    ["fly out reads To", { effect: "flyIn", kind: "exit" }, null,
      ["— Direction", "To Bottom ✓", "To Left", "To Right", "To Top", "To Bottom-Left", "To Bottom-Right", "To Top-Left", "To Top-Right", "—", "More Effect Options…"]],
    ["float", { effect: "float" }, null, ["— Direction", "Float Up ✓", "Float Down", "—", "More Effect Options…"]],
    ["the shape family with its shapes", { effect: "diamond" }, null,
      ["— Shapes", "Circle", "Box", "Diamond ✓", "Plus", "— Direction", "In ✓", "Out", "—", "More Effect Options…"]],
    ["wheel spokes", { effect: "wheel", amount: 3 }, null,
      ["— Spokes", "1 Spoke(s)", "2 Spoke(s)", "3 Spoke(s) ✓", "4 Spoke(s)", "8 Spoke(s)", "—", "More Effect Options…"]],
    ["spin counterclockwise half", { effect: "spin", kind: "emphasis", amount: -180 }, null,
      ["— Direction", "Clockwise", "Counterclockwise ✓", "— Amount", "Quarter Spin", "Half Spin ✓", "Full Spin", "Two Spins", "—", "More Effect Options…"]],
    ["spin by default a full clockwise turn", { effect: "spin", kind: "emphasis" }, null,
      ["— Direction", "Clockwise ✓", "Counterclockwise", "— Amount", "Quarter Spin", "Half Spin", "Full Spin ✓", "Two Spins", "—", "More Effect Options…"]],
    ["grow/shrink", { effect: "growShrink", kind: "emphasis" }, null,
      ["— Amount", "Tiny", "Smaller", "Larger ✓", "Huge", "—", "More Effect Options…"]],
    ["transparency", { effect: "transparency", kind: "emphasis", amount: 75 }, null,
      ["— Amount", "25 %", "50 %", "75 % ✓", "100 %", "—", "More Effect Options…"]],
    ["a colour effect on text", { effect: "fontColor", kind: "emphasis", color: "0070c0" }, textShape("Hi"),
      ["— Color", "Dark Red", "Red", "Orange", "Yellow", "Light Green", "Green", "Light Blue", "Blue ✓", "Dark Blue", "Purple",
        "— Sequence", "As One Object ✓", "All at Once", "By Paragraph", "—", "More Effect Options…"]],
    ["built by paragraph", { effect: "fade", build: { level: 2 } }, textShape("Hi"),
      ["— Sequence", "As One Object", "All at Once", "By Paragraph ✓", "—", "More Effect Options…"]],
    ["empty text has no sequence", { effect: "fade" }, textShape(""), ["More Effect Options…"]],
    ["a path effect", { effect: "pathLines", kind: "path" }, textShape("Hi"),
      ["— Direction", "Down ✓", "Left", "Right", "Up", "— Path", "Edit Points", "Reverse Path Direction", "—", "More Effect Options…"]],
  ])("%s", (_n, a, shape, want) => {
    expect(lines(effectOptionEntries(anim(a), shape, t))).toEqual(want);
  });

  it("no target: an empty menu", () => {
    expect(effectOptionEntries(null, null, t)).toEqual([]);
  });

  it.each<[Partial<Animation>, string, unknown]>([
    [{ effect: "spin", kind: "emphasis", amount: -180 }, "spin-two", { patch: { amount: -720 } }],
    [{ effect: "spin", kind: "emphasis", amount: -180 }, "spin-cw", { patch: { amount: 180 } }],
    [{ effect: "spin", kind: "emphasis", amount: 0 }, "spin-quarter", { patch: { amount: 90 } }],
    [{ effect: "circle" }, "shape-plus", { patch: { effect: "plus" } }],
    [{ effect: "fontColor", kind: "emphasis" }, "color-7030A0", { patch: { color: "7030A0" } }],
    [{ effect: "fade", build: { level: 1 } }, "build-none", { patch: { build: null } }],
    [{ effect: "fade" }, "build-all", { patch: { build: { level: 0 } } }],
    [{ effect: "pathLines", kind: "path" }, "editPoints", { editPoints: 7 }],
    [{ effect: "pathLines", kind: "path", direction: "right" }, "reversePath", { reversePath: { id: 7, path: "M 0 0 L -0.25 0 E" } }],
  ])("%j: %s does %j", (a, id, want) => {
    expect(actOf(effectOptionEntries(anim(a), textShape("Hi"), t), id)).toEqual(want);
  });

  it("reverses a stored path rather than the preset", () => {
    expect(reversedPath(anim({ effect: "pathCustom", kind: "path", path: "M 0 0 L 0.1 0.2 L 0.3 0.2 E" }))).toBe("M 0 0 L -0.2 0 L -0.3 -0.2 E");
    expect(reversedPath(anim({ effect: "pathCustom", kind: "path" }))).toBeNull();
  });
});

describe("trigger menu", () => {
  const clip: Shape = {
    id: 9, transform: { x: 0, y: 0, width: 10, height: 10 },
    kind: { kind: "media", value: { kind: "audio", media: 1, bookmarks: [{ name: "Chorus", timeMs: 1000 }] } },
  } as unknown as Shape;
  const slide = { id: 1, layout: "blank", shapes: [textShape("Hi"), { ...textShape("x"), id: 5, name: "" }, clip] } as unknown as Slide;

  it("lists the sequence, every top-level shape and the clips' bookmarks", () => {
    expect(lines(triggerEntries(anim({ startOn: { kind: "click", value: 5 } }), slide, t))).toEqual(
      ["In the Click Sequence", "— On Click of", "Title", "Shape 5 ✓", "Shape 9", "— On Bookmark", "Chorus"],
    );
    const bookmarked = triggerEntries(anim({ startOn: { kind: "bookmark", value: { shape: 9, name: "Chorus" } } }), slide, t);
    expect(lines(bookmarked).at(-1)).toBe("Chorus ✓");
    expect(actOf(bookmarked, "sequence")).toBeNull();
    expect(actOf(bookmarked, "click-2")).toEqual({ kind: "click", value: 2 });
    expect(actOf(bookmarked, "bookmark-9-Chorus")).toEqual({ kind: "bookmark", value: { shape: 9, name: "Chorus" } });
  });

  it("without bookmarks has no bookmark section, without a target nothing", () => {
    const plain = { ...slide, shapes: [textShape("Hi")] } as Slide;
    expect(lines(triggerEntries(anim({}), plain, t))).toEqual(["In the Click Sequence ✓", "— On Click of", "Title"]);
    expect(triggerEntries(null, plain, t)).toEqual([]);
  });
});
