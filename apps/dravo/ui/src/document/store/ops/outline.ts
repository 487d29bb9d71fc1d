// A slide's text as outline lines (its title, then its body paragraphs) and
// committing edited lines back: a title line starts a slide, body lines
// before the first title join the previous slide, further titles make new
// "titleContent" slides. One commit is one step.
import { Cmd, type DravoCommand, type Layout, type PlaceholderDef, type PlaceholderKind, type Shape, type Slide, type TextBody, type TextParagraph, type TextParagraphProps, type TextRun } from "../../../platform/model/generated";
import { sameValue } from "../../../platform/model/same_value";
import type { StoreCore } from "../store_core";
import { appendRun } from "../edit_text";
import { oneStep, realId, runAfterEdit, slides, textBodyOf } from "./context";

/** One line of the outline: depth 0 is the slide's title, 1..9 a body paragraph of level depth − 1. */
export interface OutlineLine {
  readonly depth: number;
  readonly runs: readonly TextRun[];
  readonly props?: TextParagraphProps;
}

const NEW_SLIDE_LAYOUT = "titleContent";
const TITLE_KINDS: readonly PlaceholderKind[] = ["title", "centeredTitle"];
const BODY_KINDS: readonly PlaceholderKind[] = ["body", "subtitle"];
const HEADER_FOOTER_KINDS: readonly PlaceholderKind[] = ["dateTime", "footer", "slideNumber"];

const same = sameValue;

/** The first placeholder of the kinds, tried in their order. */
function placeholderOf(shapes: readonly Shape[] | undefined, kinds: readonly PlaceholderKind[]): Shape | null {
  for (const kind of kinds) {
    const s = (shapes ?? []).find((x) => x.placeholder === kind && x.kind.kind === "auto");
    if (s) return s;
  }
  return null;
}

function bodyOf(shape: Shape): TextBody {
  return textBodyOf(shape) ?? {};
}

/** Runs with adjacent equal formatting and link merged and empty field-less runs dropped. */
export function mergeRuns(runs: readonly TextRun[]): TextRun[] {
  const out: TextRun[] = [];
  for (const r of runs) if (r.text !== "" || r.field) appendRun(out, r);
  return out;
}

/** Paragraph properties without the level, or none when nothing is left. */
function lineProps(props: TextParagraphProps | undefined): TextParagraphProps | undefined {
  if (!props) return undefined;
  const { level: _level, ...rest } = props;
  return Object.keys(rest).length > 0 ? rest : undefined;
}

function line(depth: number, runs: readonly TextRun[], props: TextParagraphProps | undefined): OutlineLine {
  const p = lineProps(props);
  return p ? { depth, runs: mergeRuns(runs), props: p } : { depth, runs: mergeRuns(runs) };
}

function titleLine(title: Shape | null): OutlineLine {
  const paragraphs = title ? (bodyOf(title).paragraphs ?? []) : [];
  const runs: TextRun[] = [];
  paragraphs.forEach((p, i) => {
    if (i > 0) runs.push({ text: " " });
    runs.push(...(p.runs ?? []));
  });
  return line(0, runs, paragraphs[0]?.props);
}

function paragraphLine(p: TextParagraph): OutlineLine {
  return line(Math.min(9, (p.props?.level ?? 0) + 1), p.runs ?? [], p.props);
}

function isEmptyParagraph(p: TextParagraph): boolean {
  return (p.runs ?? []).every((r) => r.text === "" && !r.field);
}

function bodyLines(body: Shape | null): OutlineLine[] {
  const paragraphs = body ? (bodyOf(body).paragraphs ?? []) : [];
  if (paragraphs.length === 0 || (paragraphs.length === 1 && isEmptyParagraph(paragraphs[0]))) return [];
  return paragraphs.map(paragraphLine);
}

/** The slide's outline: its title line, then one line per paragraph of its body or subtitle. */
export function slideOutline(slide: Slide): OutlineLine[] {
  return [titleLine(placeholderOf(slide.shapes, TITLE_KINDS)), ...bodyLines(placeholderOf(slide.shapes, BODY_KINDS))];
}

/** The paragraph a line becomes: its runs, its properties with the level of its depth. */
function paragraphOfLine(l: OutlineLine, level: number): TextParagraph {
  const props: TextParagraphProps = { ...l.props };
  delete props.level;
  if (level > 0) props.level = level;
  const runs = mergeRuns(l.runs);
  return {
    ...(Object.keys(props).length > 0 ? { props } : {}),
    ...(runs.length > 0 ? { runs } : {}),
  };
}

const sameLine = (a: OutlineLine, b: OutlineLine) => same(line(a.depth, a.runs, a.props), line(b.depth, b.runs, b.props));

/** The body with its paragraphs rebuilt from the lines, the paragraphs whose line is unchanged kept. */
function rebuiltBody(old: TextBody, oldLines: readonly OutlineLine[], lines: readonly OutlineLine[]): TextBody {
  const oldParagraphs = old.paragraphs ?? [];
  const paragraphs =
    lines.length === 0
      ? [{}]
      : lines.map((l, i) => (oldLines[i] && sameLine(oldLines[i], l) && oldParagraphs[i] ? oldParagraphs[i] : paragraphOfLine(l, Math.max(0, l.depth - 1))));
  return { ...old, paragraphs };
}

function titleBody(old: TextBody, l: OutlineLine): TextBody {
  return { ...old, paragraphs: [paragraphOfLine(l, 0)] };
}

interface SlideText {
  readonly title: OutlineLine;
  readonly body: OutlineLine[];
}

/** The commands that give an existing slide this title and body, each placeholder only when it changed. */
function slideTextCommands(slide: Slide, text: SlideText): DravoCommand[] {
  const out: DravoCommand[] = [];
  const title = placeholderOf(slide.shapes, TITLE_KINDS);
  const body = placeholderOf(slide.shapes, BODY_KINDS);
  if (title && !sameLine(titleLine(title), text.title)) out.push(Cmd.setTextBody({ shape: title.id, body: titleBody(bodyOf(title), text.title) }));
  if (body) {
    const old = bodyLines(body);
    const changed = old.length !== text.body.length || old.some((l, i) => !sameLine(l, text.body[i]));
    if (changed) out.push(Cmd.setTextBody({ shape: body.id, body: rebuiltBody(bodyOf(body), old, text.body) }));
  }
  return out;
}

/**
 * The placeholders a new slide of the layout receives, in the order the core
 * gives them ids: the layout's title and content placeholders, then the
 * date, footer and number the master's header and footer settings show.
 */
export function newSlidePlaceholders(store: StoreCore, layout: Layout): { kind: PlaceholderKind; def: PlaceholderDef | null }[] {
  const out: { kind: PlaceholderKind; def: PlaceholderDef | null }[] = (layout.placeholders ?? [])
    .filter((d) => !HEADER_FOOTER_KINDS.includes(d.kind))
    .map((d) => ({ kind: d.kind, def: d }));
  const hf = store.getState().pres?.master?.headerFooter ?? {};
  const dateShown = hf.date !== undefined && hf.date.kind !== "off";
  if (dateShown) out.push({ kind: "dateTime", def: null });
  if (hf.footer !== undefined && hf.footer !== null) out.push({ kind: "footer", def: null });
  if (hf.slideNumber) out.push({ kind: "slideNumber", def: null });
  return out;
}

/**
 * The commands that add a "titleContent" slide after `after` with this title
 * and body, and its id: temporary ids for the slide and its placeholders,
 * which the core turns into real ones (ids taken from the page's copy could
 * be given meanwhile by a change still queued ahead of this one).
 */
function newSlideCommands(store: StoreCore, after: number, text: SlideText): { id: number; commands: DravoCommand[] } | null {
  const layout = (store.getState().pres?.layouts ?? []).find((l) => l.kind === NEW_SLIDE_LAYOUT);
  if (!layout) return null;
  const placeholders = newSlidePlaceholders(store, layout);
  const ids = [store.nextTempId(), ...placeholders.map(() => store.nextTempId())];
  const commands: DravoCommand[] = [Cmd.addSlide({ layout: NEW_SLIDE_LAYOUT, after, newIds: ids })];
  const find = (kinds: readonly PlaceholderKind[]) => {
    for (const kind of kinds) {
      const i = placeholders.findIndex((p) => p.kind === kind);
      if (i >= 0) return { id: ids[i + 1], def: placeholders[i].def };
    }
    return null;
  };
  const startBody = (def: PlaceholderDef | null): TextBody => (def?.bodyDefaults ? { props: def.bodyDefaults } : {});
  const title = find(TITLE_KINDS);
  if (title && text.title.runs.length > 0) commands.push(Cmd.setTextBody({ shape: title.id, body: titleBody(startBody(title.def), text.title) }));
  const body = find(BODY_KINDS);
  if (body && text.body.length > 0) commands.push(Cmd.setTextBody({ shape: body.id, body: rebuiltBody(startBody(body.def), [], text.body) }));
  return { id: ids[0], commands };
}

/**
 * Commits a slide's edited outline lines; answers the ids of the slides the
 * lines now belong to, in order (the previous slide first when lines joined
 * it), or null when the commit could not be made.
 */
export async function commitOutlineLines(store: StoreCore, slideId: number, lines: readonly OutlineLine[]): Promise<number[] | null> {
  const list = slides(store);
  const index = list.findIndex((s) => s.id === slideId);
  if (index < 0) return null;
  const slide = list[index];
  const previous = index > 0 ? list[index - 1] : null;

  // Body lines before the first title, then one group per title line.
  const firstTitle = lines.findIndex((l) => l.depth === 0);
  const leading = (firstTitle < 0 ? lines : lines.slice(0, firstTitle)).map((l) => ({ ...l, depth: Math.max(1, l.depth) }));
  const groups: SlideText[] = [];
  for (const l of firstTitle < 0 ? [] : lines.slice(firstTitle)) {
    if (l.depth === 0) groups.push({ title: l, body: [] });
    else groups[groups.length - 1].body.push(l);
  }
  if (!previous && leading.length > 0) {
    // The first slide has nothing before it to join: the lines stay its body.
    if (groups.length === 0) groups.push({ title: { depth: 0, runs: [] }, body: [] });
    groups[0] = { title: groups[0].title, body: [...leading, ...groups[0].body] };
    leading.length = 0;
  }

  const commands: DravoCommand[] = [];
  const owners: number[] = [];
  if (previous && leading.length > 0) {
    const outline = slideOutline(previous);
    commands.push(...slideTextCommands(previous, { title: outline[0], body: [...outline.slice(1), ...leading] }));
    owners.push(previous.id);
  }
  if (groups.length === 0) {
    commands.push(Cmd.deleteSlides({ ids: [slide.id] }));
  } else {
    commands.push(...slideTextCommands(slide, groups[0]));
    owners.push(slide.id);
    let after = slide.id;
    for (const g of groups.slice(1)) {
      const made = newSlideCommands(store, after, g);
      if (!made) {
        store.pushError(store.translate("dravo.outline.notCommitted"));
        return null;
      }
      commands.push(...made.commands);
      owners.push(made.id);
      after = made.id;
    }
  }
  const cmd = oneStep(commands);
  if (!cmd) return owners;
  const r = await runAfterEdit(store, cmd);
  return r ? owners.map((id) => realId(r, id)) : null;
}
