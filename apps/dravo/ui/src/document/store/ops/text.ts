// Text of the selected shapes: run and paragraph properties, font steps,
// levels, bullets, body properties, click actions and the header and
// footer. Run and paragraph formats made during a text edit work on the
// edit's selection and go with the pending typing as one step, the edit
// staying open; the other operations finish a running edit first.
import { Cmd, type BodyProps, type Bullet, type DravoCommand, type HfDate, type HfTarget, type Hyperlink, type Insets, type Shape, type TextBody } from "../../../platform/model/generated";
import type { StoreCore } from "../store_core";
import { paragraphText } from "../edit_text";
import { oneStep, runAfterEdit, selectedShapes } from "./context";
import { bodyWithRunPatch, commitCommand, currentText, formatDuringEdit, linkEdit, linkRanges, openEdit, runRanges, selectedParagraphs, workingBody } from "./edit";

/** The selected autoshapes with a text body, each with its body. */
function textShapes(store: StoreCore): { shape: Shape; body: TextBody }[] {
  const out: { shape: Shape; body: TextBody }[] = [];
  for (const s of selectedShapes(store)) if (s.kind.kind === "auto" && s.kind.value.text) out.push({ shape: s, body: s.kind.value.text });
  return out;
}


/** Run properties on every non-empty paragraph of the selected shapes; one step. */
export async function applyRunPatch(store: StoreCore, patch: Record<string, unknown>): Promise<void> {
  if (openEdit(store)) {
    await formatDuringEdit(
      store,
      (e, text, start, end) => runRanges(text, start, end).map((r) => Cmd.setRunProps({ shape: e.shape, ...r, patch })),
      (body) => bodyWithRunPatch(body, patch),
    );
    return;
  }
  const commands: DravoCommand[] = [];
  for (const { shape, body } of textShapes(store)) {
    (body.paragraphs ?? []).forEach((p, paragraph) => {
      const to = [...paragraphText(p)].length;
      if (to > 0) commands.push(Cmd.setRunProps({ shape: shape.id, paragraph, from: 0, to, patch }));
    });
  }
  await runAfterEdit(store, oneStep(commands));
}

const FONT_STEPS = [8, 9, 10, 10.5, 11, 12, 14, 16, 18, 20, 24, 28, 32, 36, 40, 44, 48, 54, 60, 66, 72, 80, 88, 96];

/** The next font size in hundredths of a point, up or down from `current`. */
export function nextFontSize(direction: 1 | -1, current: number): number {
  const pt = current / 100;
  if (direction > 0) {
    const next = FONT_STEPS.find((s) => s > pt);
    return Math.round((next ?? (Math.floor(pt / 10) + 1) * 10) * 100);
  }
  const smaller = FONT_STEPS.filter((s) => s < pt);
  if (smaller.length > 0) return Math.round(smaller[smaller.length - 1] * 100);
  return Math.round(Math.max(1, pt - 1) * 100);
}

export function stepFont(store: StoreCore, direction: 1 | -1, current: number): Promise<void> {
  return applyRunPatch(store, { size: nextFontSize(direction, current) });
}

/** One paragraph patch over all paragraphs of each selected text shape; one step. */
async function paragraphPatch(store: StoreCore, patch: Record<string, unknown>): Promise<void> {
  if (openEdit(store)) {
    await formatDuringEdit(
      store,
      (e, text, start, end) => [Cmd.setParagraphProps({ shape: e.shape, paragraphs: selectedParagraphs(text, start, end), patch })],
      (body) => ({ ...body, paragraphs: (body.paragraphs ?? []).map((p) => ({ ...p, props: { ...p.props, ...patch } })) }),
    );
    return;
  }
  const commands = textShapes(store).map(({ shape, body }) =>
    Cmd.setParagraphProps({ shape: shape.id, paragraphs: (body.paragraphs ?? []).map((_, i) => i), patch }),
  );
  await runAfterEdit(store, oneStep(commands));
}

export function setAlignment(store: StoreCore, alignment: string): Promise<void> {
  return paragraphPatch(store, { alignment });
}

export function setLineSpacing(store: StoreCore, factor: number): Promise<void> {
  return paragraphPatch(store, { lineSpacing: { kind: "percent", value: Math.round(factor * 100000) } });
}

/** Raises or lowers the paragraphs' levels (0..8); paragraphs already at the limit stay. */
export async function indent(store: StoreCore, delta: 1 | -1): Promise<void> {
  const levels = (shape: number, body: TextBody, pick: readonly number[]): DravoCommand[] => {
    const byLevel = new Map<number, number[]>();
    for (const i of pick) {
      const p = body.paragraphs?.[i];
      if (!p) continue;
      const level = p.props?.level ?? 0;
      const next = Math.max(0, Math.min(8, level + delta));
      if (next !== level) byLevel.set(next, [...(byLevel.get(next) ?? []), i]);
    }
    return [...byLevel].sort((a, b) => a[0] - b[0]).map(([level, paragraphs]) => Cmd.setParagraphProps({ shape, paragraphs, patch: { level } }));
  };
  if (openEdit(store)) {
    await formatDuringEdit(store, (e, text, start, end) => levels(e.shape, workingBody(store, e), selectedParagraphs(text, start, end)));
    return;
  }
  const commands: DravoCommand[] = [];
  for (const { shape, body } of textShapes(store)) commands.push(...levels(shape.id, body, (body.paragraphs ?? []).map((_, i) => i)));
  await runAfterEdit(store, oneStep(commands));
}

const BULLETS: { [kind: string]: Bullet } = {
  bullet: { kind: "char", value: "•" },
  decimal: { kind: "autoNum", value: "arabicPeriod" },
};

/** Switches a bullet kind on all paragraphs of the selected shapes, or off when they all have it. */
export async function toggleBullet(store: StoreCore, kind: "bullet" | "decimal"): Promise<void> {
  const bullet = BULLETS[kind];
  const shapes = textShapes(store);
  if (shapes.length === 0) return;
  const all = shapes.every(({ body }) => (body.paragraphs ?? []).every((p) => JSON.stringify(p.props?.bullet) === JSON.stringify(bullet)));
  await paragraphPatch(store, { bullet: all ? { kind: "none" } : bullet });
}

/** A text box's insets where its body gives none. */
export const DEFAULT_INSETS: Insets = Object.freeze({ left: 91440, top: 45720, right: 91440, bottom: 45720 });
/** The text box properties of a shape that has no text body yet. */
export const DEFAULT_BODY: Readonly<BodyProps & Required<Pick<BodyProps, "anchor" | "wrap" | "insets" | "autofit">>> = Object.freeze({
  anchor: "top",
  wrap: true,
  insets: DEFAULT_INSETS,
  autofit: "none",
});

/** Body properties merged over each selected autoshape's (lines excepted); changed shapes only, one step. */
export async function setBodyProps(store: StoreCore, patch: Partial<BodyProps> | ((now: BodyProps) => Partial<BodyProps>)): Promise<void> {
  await store.finishTextEdit();
  const commands: DravoCommand[] = [];
  for (const s of selectedShapes(store)) {
    if (s.kind.kind !== "auto" || s.kind.value.geometry === "line") continue;
    const now = s.kind.value.text?.props ?? DEFAULT_BODY;
    const change = typeof patch === "function" ? patch(now) : patch;
    const props: BodyProps = { ...now, ...change };
    if (change.autofit !== undefined && change.autofit !== "shrink") {
      delete props.fontScale;
      delete props.lineReduction;
    }
    if (JSON.stringify(props) !== JSON.stringify(now)) commands.push(Cmd.setBodyProps({ shapes: [s.id], props }));
  }
  const step = oneStep(commands);
  await store.run(step && store.withAutofit(step));
}

export async function setAction(store: StoreCore, action: Hyperlink | null): Promise<void> {
  const shapes = selectedShapes(store).map((s) => s.id);
  if (shapes.length === 0) return;
  await runAfterEdit(store, Cmd.setClickAction({ shapes, action }));
}

/** Sets or removes a link on the text at the caret or selected, else on the selected shapes. */
export async function setLink(store: StoreCore, link: Hyperlink | null): Promise<void> {
  const e = linkEdit(store);
  store.set({ rememberedEdit: null });
  if (e) {
    const text = currentText(store, e);
    const ranges = linkRanges(text, e.start ?? text.length, e.end ?? text.length);
    if (ranges.length > 0) {
      const open = store.getState().editing === e;
      const pending = open ? commitCommand(store, e) : null;
      const links = ranges.map((r) => Cmd.setHyperlink({ shape: e.shape, paragraph: r.paragraph, from: r.from, to: r.to, link }));
      const cmd = oneStep(pending ? [pending, ...links] : links);
      await store.run(cmd && store.withAutofit(cmd));
      return;
    }
  }
  await setAction(store, link);
}

export interface HeaderFooterValues {
  readonly date: HfDate;
  readonly footer: string | null;
  readonly slideNumber: boolean;
  readonly notOnTitle: boolean;
}

/** The Header & Footer dialog's values for every slide, or for the current one. */
export async function setHeaderFooter(store: StoreCore, values: HeaderFooterValues, all: boolean): Promise<void> {
  const current = store.getState().current;
  if (!all && current === null) return;
  const applyTo: HfTarget = all || current === null ? { kind: "all" } : { kind: "slides", value: [current] };
  await runAfterEdit(store, Cmd.setHeaderFooter({ ...values, applyTo }));
}
