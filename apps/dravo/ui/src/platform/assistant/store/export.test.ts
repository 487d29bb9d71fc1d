// The conversation as Markdown: headings, facts, quoted prompts, fenced
// structured answers and the outcome lines, in a table of turns.
import { describe, expect, it } from "vitest";

import sharedEnglish from "../../i18n/shared.en.json";
import { Translator } from "../../i18n/translator";
import type { Turn } from "./ai_store";
import { conversationFileName, conversationMarkdown } from "./export";

const tr = new Translator();
tr.extend({ en: sharedEnglish });
const t = tr.bind("en");
const usage = { input: 0, output: 0, cacheRead: 0, cacheWrite: 0 };
const now = new Date(2026, 11, 9, 14, 30);

const turn = (over: Partial<Turn>): Turn => ({ id: 1, action: "ask", prompt: "Q", text: "", status: "done", usage, ...over });

describe("a conversation as Markdown", () => {
  it("writes two turns, the second failed, numbered 1 and 2, the second ending with its error", () => {
    const md = conversationMarkdown({
      t,
      now,
      app: "Corvane Dravo",
      provider: "Anthropic",
      turns: [
        turn({ prompt: "What is\nthis?", contextLabel: "slide 1 of 3", text: "  A slide.  ", model: "claude-sonnet-5-5", effort: "low", usage: { input: 12, output: 3, cacheRead: 10, cacheWrite: 0 }, images: ["slide 1"] }),
        turn({ id: 2, prompt: "Again", status: "error", error: "The provider reported a server error.", errorDetail: "boom" }),
      ],
    });
    expect(md).toBe(
      [
        "# AI conversation – Corvane Dravo",
        "",
        "Exported 2026-12-09 · Provider: Anthropic · 2 turns",
        "",
        "## 1. What is this?",
        "",
        "*slide 1 of 3*",
        "",
        "Model: claude-sonnet-5-5 · Reasoning: Low · 12 in / 3 out tokens (cache: 10 read, 0 written)",
        "> [Picture sent: slide 1]",
        "",
        "**You**",
        "",
        "> What is",
        "> this?",
        "",
        "**Assistant**",
        "",
        "A slide.",
        "",
        "## 2. Again",
        "",
        "**You**",
        "",
        "> Again",
        "",
        "**Error:** The provider reported a server error. (boom)",
        "",
      ].join("\n"),
    );
  });

  it("fences a structured answer one backtick longer than its longest run, at least three", () => {
    const md = (value: unknown) => conversationMarkdown({ t, now, turns: [turn({ value, text: "" })] });
    expect(md({ code: "a ````b" })).toContain('`````json\n{\n  "code": "a ````b"\n}\n`````');
    expect(md({ n: 1 })).toContain('```json\n{\n  "n": 1\n}\n```');
  });

  it("names the application Corvane without an adapter's name, one turn in the singular, stopped and applied notes in italics", () => {
    const md = conversationMarkdown({ t, now, turns: [turn({ status: "stopped", text: "part", applied: "Speaker notes set." })] });
    expect(md.split("\n").slice(0, 3)).toEqual(["# AI conversation – Corvane", "", "Exported 2026-12-09 · 1 turn"]);
    expect(md.endsWith("*Stopped.*\n\n*Speaker notes set.*\n")).toBe(true);
    expect(md).not.toMatch(/\n{3}/);
  });

  it("names the file by the local date", () => {
    expect(conversationFileName(now)).toBe("ai-conversation-2026-12-09.md");
  });
});
