// A conversation written out as Markdown: a heading with the date, provider
// and turn count, then each turn's prompt, facts, pictures, answer (a
// structured result as JSON in a fence longer than any backtick run in it)
// and outcome.
import type { Translate } from "../../i18n/translator";
import type { Turn } from "./ai_store";

/** The local date as year-month-day. */
export function localDate(d: Date): string {
  const two = (n: number) => String(n).padStart(2, "0");
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
}

export function conversationFileName(d: Date): string {
  return `ai-conversation-${localDate(d)}.md`;
}

/** A code fence of backticks one longer than the longest run inside the text, at least three. */
function fenced(text: string): string {
  const longest = Math.max(0, ...[...text.matchAll(/`+/g)].map((m) => m[0].length));
  const fence = "`".repeat(Math.max(3, longest + 1));
  return `${fence}json\n${text}\n${fence}`;
}

const quoted = (text: string) => text.split("\n").map((l) => `> ${l}`).join("\n");

export interface ExportInput {
  readonly turns: readonly Turn[];
  readonly app?: string;
  readonly provider?: string;
  readonly now: Date;
  readonly t: Translate;
  /** The level names, as the pane shows them. */
  readonly number?: (n: number) => string;
}

export function conversationMarkdown(e: ExportInput): string {
  const { t } = e;
  const num = e.number ?? ((n: number) => String(n));
  const lines: string[] = [`# ${t("ai.export.title", { app: e.app || "Corvane" })}`, ""];
  const head = [t("ai.export.date", { date: localDate(e.now) })];
  if (e.provider) head.push(t("ai.export.provider", { provider: e.provider }));
  head.push(t("ai.export.turns", { count: e.turns.length }));
  lines.push(head.join(" · "), "");
  e.turns.forEach((turn, i) => {
    lines.push(`## ${i + 1}. ${turn.prompt.replace(/\r\n|\r|\n/g, " ")}`, "");
    if (turn.contextLabel) lines.push(`*${turn.contextLabel}*`, "");
    const facts: string[] = [];
    if (turn.model) facts.push(t("ai.export.model", { model: turn.model }));
    if (turn.effort) facts.push(t("ai.export.reasoning", { level: t(`ai.effort.${turn.effort}`) }));
    const u = turn.usage;
    if (u.input > 0 || u.output > 0) {
      let tokens = t("ai.export.tokens", { input: num(u.input), output: num(u.output) });
      if (u.cacheRead > 0 || u.cacheWrite > 0) tokens += ` (${t("ai.export.cache", { read: num(u.cacheRead), write: num(u.cacheWrite) })})`;
      facts.push(tokens);
    }
    if (facts.length > 0) lines.push(facts.join(" · "));
    for (const name of turn.images ?? []) lines.push(`> ${t("ai.export.picture", { name })}`);
    if (facts.length > 0 || (turn.images ?? []).length > 0) lines.push("");
    lines.push(`**${t("ai.export.you")}**`, "", quoted(turn.prompt), "");
    const structured = turn.value !== undefined && typeof turn.value !== "string";
    const answer = structured ? fenced(JSON.stringify(turn.value, null, 2)) : turn.text.trim();
    if (answer !== "") lines.push(`**${t("ai.export.assistant")}**`, "", answer, "");
    if (turn.status === "stopped") lines.push(`*${t("ai.pane.stopped")}*`, "");
    if (turn.status === "error" && turn.error) lines.push(`**${t("ai.export.error")}** ${turn.error}${turn.errorDetail ? ` (${turn.errorDetail})` : ""}`, "");
    if (turn.applied) lines.push(`*${turn.applied}*`, "");
  });
  return `${lines.join("\n").replace(/\n{3,}/g, "\n\n").replace(/\n*$/, "")}\n`;
}
