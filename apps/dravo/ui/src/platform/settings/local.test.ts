import { describe, expect, it } from "vitest";

import { LocalSettings, type KeyValueStore } from "./local";
import { storageDatabaseName } from "./names";

function memory(initial: Record<string, string> = {}): KeyValueStore & { data: Map<string, string> } {
  const data = new Map(Object.entries(initial));
  return {
    data,
    getItem: (k) => data.get(k) ?? null,
    setItem: (k, v) => void data.set(k, v),
    removeItem: (k) => void data.delete(k),
  };
}

const throwing: KeyValueStore = {
  getItem: () => {
    throw new Error("denied");
  },
  setItem: () => {
    throw new Error("denied");
  },
  removeItem: () => {
    throw new Error("denied");
  },
};

describe("local settings", () => {
  it.each([
    ["17", 18],
    ["24", 24],
    ["abc", 18],
    ["", 18],
  ])("a stored notes size %s reads %s", (stored, px) => {
    expect(new LocalSettings(() => memory({ "corvane.dravo.notesSize": stored })).notesSize()).toBe(px);
  });

  it("gives the defaults and skips writes when storage throws or is missing", () => {
    for (const store of [() => throwing, () => null]) {
      const s = new LocalSettings(store);
      expect([s.locale(), s.keepAutosave(), s.notesSize(), s.audienceScreen(), s.reportNextAllowedAt()]).toEqual([
        null,
        true,
        18,
        "auto",
        0,
      ]);
      expect(() => s.setKeepAutosave(false)).not.toThrow();
    }
  });

  it("keeps the forms of its values", () => {
    const m = memory({ "corvane.locale": "xx", "corvane.report.nextAllowedAt": "Infinity" });
    const s = new LocalSettings(() => m);
    expect(s.locale()).toBeNull();
    expect(s.reportNextAllowedAt()).toBe(0);
    s.setKeepAutosave(false);
    expect(m.data.get("corvane.keepAutosave")).toBe("off");
    s.setKeepAutosave(true);
    expect(m.data.has("corvane.keepAutosave")).toBe(false);
    s.setAudienceScreen("primary");
    s.setAudienceScreen("auto");
    expect(m.data.has("corvane.dravo.audienceScreen")).toBe(false);
    m.data.set("corvane.dravo.recentShapes", JSON.stringify(["rect", "nope", 3, ...Array(12).fill("ellipse")]));
    expect(s.recentShapes((id) => id === "rect" || id === "ellipse")).toEqual(["rect", ...Array(9).fill("ellipse")]);
    const id = s.reportInstance(() => "0F8FAD5B-D9CB-469F-A165-70867728950E");
    expect(id).toBe("0f8fad5b-d9cb-469f-a165-70867728950e");
    expect(s.reportInstance(() => "unused")).toBe(id);
  });

  it.each([
    ["Corvane Dravo 3.14159.0", "corvane-dravo"],
    ["Corvane Dr-avo", "corvane-dravo"],
    ["Corvane", "corvane-app"],
  ])("the database for the ping %s is %s", (ping, name) => {
    expect(storageDatabaseName(ping)).toBe(name);
  });
});
