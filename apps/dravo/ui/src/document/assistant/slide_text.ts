// What the assistant reads of a presentation: shape texts, the slide's text
// shape, slide outlines, the whole deck as text, the layout list and a
// chart's data as a tab-separated table; and what it writes back: answers
// cleaned of Markdown and split into lines, and text bodies rebuilt from
// lines with levels.
import type { BodyProps, Layout, PlaceholderKind, Shape, Slide, TextBody, TextParagraph } from "../../platform/model/generated";
import type { ChartRenderData } from "../../render/chart/types";
import { paragraphText } from "../store/edit_text";
import { textBodyOf } from "../store/ops/context";

const TITLE_KINDS: readonly PlaceholderKind[] = ["title", "centeredTitle"];
const BODY_KINDS: readonly PlaceholderKind[] = ["body", "subtitle"];

/** The plain text of a shape: only autoshapes have one, paragraphs joined by line feeds. */
export function shapeText(shape: Shape | null | undefined): string {
  const body = textBodyOf(shape);
  return body ? (body.paragraphs ?? []).map(paragraphText).join("\n") : "";
}

function firstPlaceholder(slide: Slide, kinds: readonly PlaceholderKind[]): Shape | null {
  for (const s of slide.shapes ?? []) if (s.placeholder && kinds.includes(s.placeholder) && textBodyOf(s)) return s;
  return null;
}

/**
 * The slide's body: the first body or subtitle placeholder whose text is not
 * blank, else the first one with a text body. A change of layout can put a
 * new, empty placeholder before the one that holds the slide's bullets.
 */
function bodyPlaceholder(slide: Slide): Shape | null {
  let first: Shape | null = null;
  for (const s of slide.shapes ?? []) {
    if (!s.placeholder || !BODY_KINDS.includes(s.placeholder) || !textBodyOf(s)) continue;
    if (shapeText(s).trim() !== "") return s;
    first ??= s;
  }
  return first;
}

/** The selected shape that has a text body, else the slide's body placeholder. */
export function slideTextShape(slide: Slide, selection: readonly number[]): Shape | null {
  const chosen = new Set(selection);
  for (const s of slide.shapes ?? []) if (chosen.has(s.id) && textBodyOf(s)) return s;
  return bodyPlaceholder(slide);
}

export interface OutlineOfSlide {
  readonly title: string;
  /** Each body paragraph's text and level. */
  readonly lines: readonly { text: string; level: number }[];
}

/** The title (paragraphs joined by spaces) and the body lines, empty ones dropped unless there is only one. */
export function slideOutline(slide: Slide): OutlineOfSlide {
  const title = firstPlaceholder(slide, TITLE_KINDS);
  const body = bodyPlaceholder(slide);
  const paragraphs = body ? (textBodyOf(body)?.paragraphs ?? []) : [];
  const all = paragraphs.map((p) => ({ text: paragraphText(p), level: p.props?.level ?? 0 }));
  return {
    title: title ? (textBodyOf(title)?.paragraphs ?? []).map(paragraphText).join(" ") : "",
    lines: all.length === 1 ? all : all.filter((l) => l.text !== ""),
  };
}

const bodyLine = (l: { text: string; level: number }) => `${"  ".repeat(l.level)}- ${l.text}`;

/** "Title: …", the body lines, then every other shape's text that is not blank. */
export function outlineText(slide: Slide): string {
  const o = slideOutline(slide);
  const title = firstPlaceholder(slide, TITLE_KINDS);
  const body = bodyPlaceholder(slide);
  const out: string[] = [];
  if (o.title !== "") out.push(`Title: ${o.title}`);
  out.push(...o.lines.map(bodyLine));
  for (const s of slide.shapes ?? []) {
    if (s === title || s === body) continue;
    const text = shapeText(s);
    if (text.trim() !== "") out.push(text);
  }
  return out.join("\n");
}

/** Every slide as "Slide n: title", its body lines and its notes, slides apart by a blank line. */
export function documentText(slides: readonly Slide[]): string {
  return slides
    .map((s, i) => {
      const o = slideOutline(s);
      const parts = [`Slide ${i + 1}: ${o.title}`];
      if (o.lines.length > 0) parts.push(o.lines.map(bodyLine).join("\n"));
      if (s.notes) parts.push(`Notes: ${s.notes}`);
      return parts.join("\n");
    })
    .join("\n\n");
}

/** The outline texts' and the notes' lengths over all slides. */
export function documentSize(slides: readonly Slide[]): number {
  let n = 0;
  for (const s of slides) n += outlineText(s).length + (s.notes ?? "").length;
  return n;
}

export interface LayoutChoice {
  readonly id: string;
  readonly name: string;
}

export function layoutList(layouts: readonly Layout[] | null | undefined): LayoutChoice[] {
  return (layouts ?? []).map((l) => ({ id: l.kind, name: l.name || l.kind }));
}

export const layoutsText = (list: readonly LayoutChoice[]) => list.map((l) => `${l.id} (${l.name})`).join(", ");

// ---------------------------------------------------------------------------
// Answers.

/** Code fences around the whole answer, heading marks, bold and inline code marks gone; trimmed. */
export function cleanAnswer(text: string): string {
  return text
    .replace(/^```[A-Za-z0-9_+.-]*[ \t]*(?:\r\n|\r|\n)/, "")
    .replace(/(?:\r\n|\r|\n)?```[ \t]*$/, "")
    .replace(/^#{1,6}[ \t]*/gm, "")
    .replace(/\*\*(.+?)\*\*/g, "$1")
    .replace(/__(.+?)__/g, "$1")
    .replace(/`([^`\n]+)`/g, "$1")
    .trim();
}

/** The non-empty lines, each trimmed. */
export function answerLines(text: string): string[] {
  return text
    .replace(/\r\n?/g, "\n")
    .split("\n")
    .map((l) => l.trim())
    .filter((l) => l !== "");
}

/** A line without its leading list marker ("-", "*", "•", "3." or "3)") and the blanks after it. */
export function stripListMarker(line: string): string {
  return line.replace(/^\s*(?:[-*•]|\d+[.)])\s*/, "");
}

/** An alternative text from an answer: one line, no label, no quotation marks around it. */
export function altTextOf(answer: string): string {
  return cleanAnswer(answer)
    .replace(/\s*(?:\r\n|\r|\n)\s*/g, " ")
    .replace(/^(?:alt[ -]?text|alternative[ -]?text|alternativtext)\s*:\s*/i, "")
    .replace(/^["“„«]+/, "")
    .replace(/["”“»]+$/, "")
    .trim();
}

// ---------------------------------------------------------------------------
// Text bodies.

const NEW_BODY_PROPS: BodyProps = { anchor: "top", wrap: true, insets: { left: 91440, top: 45720, right: 91440, bottom: 45720 }, autofit: "none" };

export interface BodyLine {
  readonly text: string;
  readonly level: number;
}

/**
 * A new body from lines with levels: the old body's properties (or a new
 * shape's), each line on the old paragraph at its place (the last one past
 * the end) — kept as it is when text and level agree, else one run with the
 * template's first run's formatting and the template's paragraph properties
 * at the line's level.
 */
export function rebuildBody(old: TextBody | null, given: readonly BodyLine[]): TextBody {
  const lines = given.length === 0 ? [{ text: "", level: 0 }] : given;
  const oldParagraphs = old?.paragraphs ?? [];
  const paragraphs = lines.map((line, i): TextParagraph => {
    const template = oldParagraphs[i] ?? oldParagraphs[oldParagraphs.length - 1];
    const here = oldParagraphs[i];
    if (here && paragraphText(here) === line.text && (here.props?.level ?? 0) === line.level) return here;
    const out: TextParagraph = {};
    const { level: _level, ...rest } = template?.props ?? {};
    const props = line.level > 0 ? { ...rest, level: line.level } : rest;
    if (Object.keys(props).length > 0) out.props = props;
    if (line.text !== "") {
      const first = template?.runs?.[0];
      out.runs = [first?.props ? { props: first.props, text: line.text } : { text: line.text }];
    }
    return out;
  });
  return { props: old ? (old.props ?? {}) : NEW_BODY_PROPS, paragraphs };
}

// ---------------------------------------------------------------------------
// Chart data.

export const CHART_ROWS = 500;

const plain = (n: number | null | undefined) => (typeof n === "number" && Number.isFinite(n) ? String(n) : "");
const cell = (s: string) => s.replace(/[\t\r\n]+/g, " ");

/**
 * A chart's data as a tab-separated table: at most 500 rows, "(no data)"
 * without series. `data` is the chart's render data (the chart code's
 * `buildChartRenderData` of the shape).
 */
export function chartDataTable(data: ChartRenderData | null): string {
  const series = data?.series ?? [];
  if (series.length === 0) return "(no data)";
  const rows: string[] = [];
  if (data?.title) rows.push(`Title: ${cell(data.title)}`);
  if (series.some((s) => s.xValues)) {
    rows.push(["Series", "x", "y"].join("\t"));
    for (const s of series) {
      const n = Math.min(CHART_ROWS, Math.max(s.values.length, s.xValues?.length ?? 0));
      for (let i = 0; i < n; i++) rows.push([cell(s.name), plain(s.xValues?.[i]), plain(s.values[i])].join("\t"));
    }
    return rows.join("\n");
  }
  rows.push(["Category", ...series.map((s, i) => cell(s.name || `Series ${i + 1}`))].join("\t"));
  const widest = series.reduce((a, b) => (b.categories.length > a.categories.length ? b : a), series[0]);
  const count = Math.min(CHART_ROWS, Math.max(widest.categories.length, ...series.map((s) => s.values.length)));
  for (let i = 0; i < count; i++) {
    const category = widest.categories[i];
    rows.push([category !== undefined ? cell(category) : String(i + 1), ...series.map((s) => plain(s.values[i]))].join("\t"));
  }
  return rows.join("\n");
}
