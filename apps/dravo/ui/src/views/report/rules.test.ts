import { describe, expect, it } from "vitest";

import {
  appFromPing, captureStamp, codePointLength, cutCodePoints, decodedSize, detectOs, EMPTY_DRAFT, pickCaptureEncoding,
  readAnswer, requestBody, sanitise, screenshotRefusal, validateDraft, waitMinutes, type Draft,
} from "./rules";

const emoji = "😀";
const good: Draft = { ...EMPTY_DRAFT, title: "Crash", description: "x".repeat(20), understood: true };
const b64 = (bytes: number) => "A".repeat(Math.ceil(bytes / 3) * 4);

describe("lengths in code points", () => {
  it("counts and cuts astral characters whole", () => {
    expect(codePointLength(emoji.repeat(120))).toBe(120);
    expect(cutCodePoints(emoji.repeat(3), 2)).toBe(emoji.repeat(2));
    expect(sanitise("  a\u0000\u0001\nb\u007f ", 10)).toBe("a b");
  });
});

describe("validation", () => {
  it.each<[string, Partial<Draft>, string[]]>([
    ["a good draft", {}, []],
    ["120 emoji", { title: emoji.repeat(120) }, []],
    ["121 emoji", { title: emoji.repeat(121) }, ["title"]],
    ["a blank title", { title: "   " }, ["title"]],
    ["19 characters in spaces", { description: `  ${"x".repeat(19)}  ` }, ["description"]],
    ["4001 characters", { description: "x".repeat(4001) }, ["description"]],
    ["long steps of a bug", { steps: "s".repeat(4001) }, ["steps"]],
    ["long steps of a question", { kind: "question", steps: "s".repeat(4001) }, []],
    ["not confirmed", { understood: false }, ["understood"]],
  ])("%s", (_, patch, failing) => {
    expect(Object.keys(validateDraft({ ...good, ...patch })).sort()).toEqual(failing.sort());
  });

  it("checks screenshot count, size and total", () => {
    const shot = (name: string, bytes: number) => ({ name, mime: "image/png" as const, dataBase64: b64(bytes) });
    expect(validateDraft({ ...good, screenshots: [shot("a", 1), shot("b", 1), shot("c", 1), shot("d", 1)] }).screenshots?.key).toBe("report.v.count");
    expect(validateDraft({ ...good, screenshots: [shot("big.png", 2097153 + 2)] }).screenshots).toEqual({ key: "report.v.size", params: { name: "big.png" } });
    expect(validateDraft({ ...good, screenshots: [shot("a", 2000000), shot("b", 2000000), shot("c", 2000000)] }).screenshots?.key).toBe("report.v.total");
    expect(screenshotRefusal([shot("a", 1), shot("b", 1), shot("c", 1)], 1)?.key).toBe("report.v.count");
    expect(screenshotRefusal([shot("a", 2000000), shot("b", 2000000)], 2000000)?.key).toBe("report.v.total");
    expect(screenshotRefusal([shot("a", 1)], 1)).toBeUndefined();
  });

  it("sizes base64 as decoded", () => {
    expect(decodedSize(btoa("abcd"))).toBe(4);
    expect(decodedSize(btoa("abcde"))).toBe(5);
    expect(decodedSize(btoa("abcdef"))).toBe(6);
  });
});

describe("context", () => {
  it.each([
    ["Corvane Dravo 3.2.1 (linux)", "/index.html", "dravo", "3.2.1"],
    ["corvane   QUORN", "/", "quorn", "unknown"],
    ["Corvane Dravox 1", "/index.html", "dravo", "unknown"],
    ["", "/index.html", "dravo", "unknown"],
    ["", "/apps/quorn/index.html", "quorn", "unknown"],
    ["Corvane Pelmo " + "v".repeat(50), "/", "pelmo", "v".repeat(40)],
  ])("ping %j on %s", (ping, path, app, version) => {
    expect(appFromPing(ping, path)).toEqual({ app, appVersion: version });
  });

  it.each([
    ["Mozilla/5.0 (X11; Linux x86_64)", "Linux x86_64", "Linux"],
    ["Mozilla/5.0 (Linux; Android 14)", "Linux armv8l", "Linux"],
    ["Mozilla/5.0 (Linux; Android 14)", "", "Android"],
    ["Mozilla/5.0 (iPhone)", "iPhone", "iOS"],
    ["Mozilla/5.0 (X11; CrOS x86_64)", "", "ChromeOS"],
    ["Mozilla/5.0 (Macintosh)", "MacIntel", "macOS"],
    ["Mozilla/5.0 (Windows NT 10.0)", "Win32", "Windows"],
    ["", "", "unknown"],
  ])("%s / %s is %s", (ua, platform, os) => {
    expect(detectOs(ua, platform)).toBe(os);
  });
});

describe("request body", () => {
  const context = { app: "dravo", appVersion: "1", platform: "web" as const, os: "Linux", locale: "en", instanceId: "id" };
  const diagnostics = { userAgent: "ua", viewport: { width: 1, height: 2 } };
  it("keeps the relay's field order, steps only for a bug, diagnostics only when included", () => {
    const body = requestBody(context, { ...good, title: " a\u0007b ", steps: " s " }, diagnostics);
    expect(Object.keys(body)).toEqual([
      "app", "appVersion", "platform", "os", "locale", "instanceId", "kind", "title", "description", "screenshots", "steps", "diagnostics",
    ]);
    expect(body.title).toBe("a b");
    expect(body.steps).toBe("s");
    const question = requestBody(context, { ...good, kind: "question", steps: "s", includeDiagnostics: false }, diagnostics);
    expect("steps" in question || "diagnostics" in question).toBe(false);
  });
});

describe("relay answers", () => {
  it.each([
    [201, { number: 7, url: "https://x/7", warnings: ["w", 3] }, null, { kind: "ok", number: 7, url: "https://x/7", warnings: ["w"] }],
    [200, { number: 7, url: "http://x/7" }, null, { kind: "failed", status: 200 }],
    [200, { number: "7", url: "https://x/7" }, null, { kind: "failed", status: 200 }],
    [400, { error: "e".repeat(400) }, null, { kind: "invalid", message: "e".repeat(300) }],
    [400, undefined, null, { kind: "invalid", message: "" }],
    [413, undefined, null, { kind: "tooLarge" }],
    [429, undefined, null, { kind: "rateLimited", retryAfterSeconds: 3600 }],
    [429, undefined, "90", { kind: "rateLimited", retryAfterSeconds: 90 }],
    [429, { retryAfterSeconds: 1.2 }, "90", { kind: "rateLimited", retryAfterSeconds: 2 }],
    [429, { retryAfterSeconds: -1 }, "abc", { kind: "rateLimited", retryAfterSeconds: 3600 }],
    [502, undefined, null, { kind: "github" }],
    [500, undefined, null, { kind: "failed", status: 500 }],
  ])("%i %j %s", (status, body, header, want) => {
    expect(readAnswer(status, body, header)).toEqual(want);
  });

  it("shows waits in whole minutes, rounded up", () => {
    expect([waitMinutes(0), waitMinutes(1), waitMinutes(90000), waitMinutes(3600000)]).toEqual([0, 1, 2, 60]);
  });
});

describe("window capture", () => {
  it("names the capture by UTC time", () => {
    expect(captureStamp(Date.UTC(2026, 0, 2, 3, 4, 5))).toBe("2026-01-02-03-04-05");
  });

  it("falls back from PNG to JPEG and gives up above 2 MiB", async () => {
    const sizes: Record<string, number> = { "image/png": 3000000, "image/jpeg:0.85": 2500000, "image/jpeg:0.6": 1000 };
    const tried: string[] = [];
    const encode = async (mime: string, q?: number) => {
      const key = q === undefined ? mime : `${mime}:${q}`;
      tried.push(key);
      return `data:${mime};base64,${b64(sizes[key])}`;
    };
    const shot = await pickCaptureEncoding(encode, "s");
    expect(tried).toEqual(["image/png", "image/jpeg:0.85", "image/jpeg:0.6"]);
    expect(shot).toMatchObject({ name: "window-s.jpg", mime: "image/jpeg" });
    expect(shot?.dataBase64.startsWith("data:")).toBe(false);
    sizes["image/jpeg:0.6"] = 2200000;
    expect(await pickCaptureEncoding(encode, "s")).toBeUndefined();
    sizes["image/png"] = 100;
    expect(await pickCaptureEncoding(encode, "s")).toMatchObject({ name: "window-s.png", mime: "image/png" });
  });
});
