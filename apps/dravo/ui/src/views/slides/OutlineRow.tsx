// One slide's row of the outline: its title line and body lines as one
// editable text, edited through the plain-text model, with the keys that
// promote, demote, move and format lines and fold the row.
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, type CSSProperties } from "react";

import type { Translate } from "../../platform/i18n/translator";
import type { Slide, TextBody, TextRun, Theme } from "../../platform/model/generated";
import { drawingColour, paletteOf } from "../../render/scene/colour";
import { textDiff } from "../../document/store/edit_text";
import { slideOutline, type OutlineLine } from "../../document/store/ops/outline";
import {
  lineStart, linesOf, moveLines, shiftDepth, spliceWork, textOf, titleCount, toggleFormat, touchedLines, workOf,
} from "./outline_text";
import { offsetOfPoint, pointOfOffset, type CaretTarget } from "./outline_caret";
import { inputEdit } from "./outline_input";

function runStyle(r: TextRun, theme: Theme | undefined): CSSProperties {
  const p = r.props ?? {};
  const s: CSSProperties = {};
  if (p.bold) s.fontWeight = 700;
  if (p.italic) s.fontStyle = "italic";
  const deco = [p.underline && p.underline !== "none" ? "underline" : "", p.strike ? "line-through" : ""].filter(Boolean).join(" ");
  if (deco) s.textDecoration = deco;
  const colour = drawingColour(p.color ?? null, paletteOf(theme));
  if (colour) s.color = colour;
  if (p.size) s.fontSize = `${Math.max(8, Math.min(28, p.size / 200))}pt`;
  const font = p.font;
  const family = font?.kind === "named" ? font.value : font?.kind === "theme" ? (font.value.startsWith("major") ? theme?.fonts.majorLatin : theme?.fonts.minorLatin) : undefined;
  if (family) s.fontFamily = `"${family}", sans-serif`;
  return s;
}

interface RowProps {
  readonly slide: Slide;
  readonly number: number;
  readonly current: boolean;
  readonly first: boolean;
  readonly collapsed: boolean;
  readonly formatting: boolean;
  readonly theme: Theme | undefined;
  readonly caret: CaretTarget | null;
  readonly t: Translate;
  readonly onFocus: () => void;
  readonly onToggle: (commitFirst: () => Promise<void>) => void;
  readonly onCommit: (lines: readonly OutlineLine[], line: number, offset: number) => Promise<boolean>;
  readonly onCaretDone: () => void;
  readonly onKeys: (key: "collapse" | "expand" | "collapseAll" | "expandAll", commitFirst: () => Promise<void>) => void;
  readonly register: (id: number, api: RowApi | null) => void;
}

export interface RowApi {
  shift(delta: 1 | -1): void;
}

export function OutlineRow(p: RowProps) {
  const outline = useMemo(() => slideOutline(p.slide), [p.slide]);
  const shownLines = p.collapsed ? outline.slice(0, 1) : outline;
  const kept = p.collapsed ? outline.slice(1) : [];
  const [draft, setDraft] = useState<TextBody | null>(null);
  const work = draft ?? workOf(shownLines);
  const el = useRef<HTMLDivElement>(null);
  const sel = useRef<{ start: number; end: number } | null>(null);
  /** Set when the page itself moved the caret: the next render puts it back in the text. */
  const restore = useRef(false);
  const [renderSeq, setRenderSeq] = useState(0);
  const composing = useRef(false);
  const latest = useRef({ work, draft, kept });
  latest.current = { work, draft, kept };
  const committing = useRef(false);

  const readSelection = (): { start: number; end: number } => {
    const s = window.getSelection();
    const root = el.current;
    if (!s || !root || s.rangeCount === 0 || !root.contains(s.anchorNode)) return sel.current ?? { start: 0, end: 0 };
    const a = offsetOfPoint(root, s.anchorNode!, s.anchorOffset);
    const b = offsetOfPoint(root, s.focusNode!, s.focusOffset);
    return { start: Math.min(a, b), end: Math.max(a, b) };
  };

  const caretLine = (w: TextBody, offset: number) => {
    const ps = w.paragraphs ?? [];
    let rest = offset;
    for (let i = 0; i < ps.length; i++) {
      const len = (ps[i].runs ?? []).reduce((n, r) => n + r.text.length, 0);
      if (rest <= len || i === ps.length - 1) return { line: i, offset: Math.min(rest, len) };
      rest -= len + 1;
    }
    return { line: 0, offset: 0 };
  };

  const commit = useCallback(async (w?: TextBody) => {
    const now = w ?? latest.current.draft;
    if (!now || committing.current) return;
    committing.current = true;
    try {
      const s = sel.current ?? { start: 0, end: 0 };
      const at = caretLine(now, s.end);
      const lines = [...linesOf(now), ...latest.current.kept];
      if (await p.onCommit(lines, at.line, at.offset)) setDraft(null);
    } finally {
      committing.current = false;
    }
  }, [p]);

  const change = (next: TextBody, caret: number) => {
    sel.current = { start: caret, end: caret };
    restore.current = true;
    const before = titleCount(linesOf(latest.current.work));
    setDraft(next);
    setRenderSeq((n) => n + 1);
    if (titleCount(linesOf(next)) !== before) void commit(next);
  };

  useEffect(() => {
    p.register(p.slide.id, { shift: (d) => {
      const s = sel.current ?? { start: 0, end: 0 };
      change(shiftDepth(latest.current.work, touchedLines(latest.current.work, s.start, s.end), d, p.first), s.end);
    } });
    return () => p.register(p.slide.id, null);
  });

  // The caret put back after each change, and into this row after a commit that moved it here.
  useLayoutEffect(() => {
    const root = el.current;
    if (!root) return;
    if (p.caret && p.caret.slide === p.slide.id) {
      const at = lineStart(work, Math.min(p.caret.line, (work.paragraphs?.length ?? 1) - 1)) + p.caret.offset;
      sel.current = { start: at, end: at };
      restore.current = true;
      root.focus();
      p.onCaretDone();
    }
    // Renders for other reasons (the slide becoming current on a click) leave the user's caret alone.
    if (!restore.current || composing.current || document.activeElement !== root || !sel.current) return;
    restore.current = false;
    const a = pointOfOffset(root, sel.current.start);
    const b = pointOfOffset(root, sel.current.end);
    const s = window.getSelection();
    s?.setBaseAndExtent(a.node, a.offset, b.node, b.offset);
  });

  const text = textOf(work);
  const onBeforeInput = (e: InputEvent) => {
    const kind = e.inputType;
    if (composing.current || kind === "insertCompositionText") return;
    e.preventDefault();
    const edit = inputEdit(e, work, readSelection(), text);
    if (edit) change(edit.next, edit.caret);
  };

  useEffect(() => {
    const root = el.current;
    if (!root) return;
    const onInput = (e: Event) => onBeforeInput(e as InputEvent);
    root.addEventListener("beforeinput", onInput);
    return () => root.removeEventListener("beforeinput", onInput);
  });

  const structure = (next: TextBody | null, caret: { start: number; end: number }) => {
    if (!next) return;
    sel.current = caret;
    restore.current = true;
    const before = titleCount(linesOf(work));
    setDraft(next);
    setRenderSeq((n) => n + 1);
    if (titleCount(linesOf(next)) !== before) void commit(next);
  };

  const onKeyDown = (e: React.KeyboardEvent) => {
    if (e.nativeEvent.isComposing || composing.current) return;
    const mod = e.ctrlKey || e.metaKey;
    const s = readSelection();
    sel.current = s;
    const touched = touchedLines(work, s.start, s.end);
    const done = () => {
      e.preventDefault();
      e.stopPropagation();
    };
    if (e.key === "Tab" && !mod && !e.altKey) {
      done();
      structure(shiftDepth(work, touched, e.shiftKey ? -1 : 1, p.first), s);
      return;
    }
    if (e.altKey && e.shiftKey && !mod) {
      if (e.key === "ArrowRight" || e.key === "ArrowLeft") {
        done();
        structure(shiftDepth(work, touched, e.key === "ArrowRight" ? 1 : -1, p.first), s);
        return;
      }
      if (e.key === "ArrowUp" || e.key === "ArrowDown") {
        done();
        const d = e.key === "ArrowUp" ? -1 : 1;
        const moved = moveLines(work, touched, d);
        if (!moved) return;
        const ps = work.paragraphs ?? [];
        const neighbour = d < 0 ? touched[0] - 1 : touched[touched.length - 1] + 1;
        const span = (ps[neighbour].runs ?? []).reduce((n, r) => n + r.text.length, 0) + 1;
        structure(moved, { start: s.start + d * span, end: s.end + d * span });
        return;
      }
      const which = e.key === "-" || e.key === "_" || e.code === "Minus" || e.code === "NumpadSubtract" ? "collapse"
        : e.key === "+" || e.key === "=" || e.code === "Equal" || e.code === "NumpadAdd" ? "expand"
        : e.code === "Digit1" || e.key === "1" || e.key === "!" ? "collapseAll"
        : e.code === "Digit9" || e.key === "9" || e.key === "(" ? "expandAll" : null;
      if (which) {
        done();
        p.onKeys(which, () => commit());
        return;
      }
    }
    if (mod && !e.altKey && !e.shiftKey && (e.key === "b" || e.key === "i" || e.key === "u" || e.key === "B" || e.key === "I" || e.key === "U")) {
      done();
      const which = ({ b: "bold", i: "italic", u: "underline" } as const)[e.key.toLowerCase() as "b" | "i" | "u"];
      structure(toggleFormat(work, s.start, s.end, which), s);
      return;
    }
    if (mod && !e.shiftKey && (e.key === "z" || e.key === "Z")) {
      if (draft) {
        done();
        sel.current = { start: 0, end: 0 };
        restore.current = true;
        setDraft(null);
        setRenderSeq((n) => n + 1);
      }
      return;
    }
    if (!mod) e.stopPropagation();
  };

  const onCut = (e: React.ClipboardEvent) => {
    e.preventDefault();
    const s = readSelection();
    if (s.start === s.end) return;
    e.clipboardData.setData("text/plain", text.slice(s.start, s.end).replace(/\v/g, "\n"));
    change(spliceWork(work, s.start, s.end, ""), s.start);
  };

  const paragraphs = work.paragraphs ?? [];
  return (
    <div data-testid="outline-slide" data-slide={p.slide.id} data-current={p.current ? "" : undefined} className={`flex gap-1 px-1 py-1 ${p.current ? "bg-ui-active" : ""}`}>
      <span className={`w-6 shrink-0 text-right text-xs text-ui-muted ${p.slide.hidden ? "line-through" : ""}`}>{p.number}</span>
      <button
        type="button"
        data-testid="outline-toggle"
        aria-label={p.t(p.collapsed ? "dravo.outline.expand" : "dravo.outline.collapse")}
        aria-expanded={!p.collapsed}
        className="mt-0.5 flex h-3.5 w-3.5 shrink-0 items-center justify-center border border-ui-muted text-[9px] leading-none"
        onMouseDown={(e) => e.preventDefault()}
        onClick={() => p.onToggle(() => commit())}
      >
        {p.collapsed ? "—" : ""}
      </button>
      <div
        ref={el}
        role="textbox"
        aria-multiline="true"
        aria-label={p.t("dravo.outline.slide", { n: p.number })}
        contentEditable
        suppressContentEditableWarning
        spellCheck
        data-testid="outline-text"
        className={`min-w-0 flex-1 whitespace-pre-wrap break-words text-sm outline-none ${p.collapsed ? "underline decoration-dotted" : ""}`}
        onFocus={p.onFocus}
        onBlur={() => void commit()}
        onKeyDown={onKeyDown}
        onKeyUp={() => (sel.current = readSelection())}
        onMouseUp={() => (sel.current = readSelection())}
        onCut={onCut}
        onDragOver={(e) => {
          if (!e.dataTransfer.types.includes("text/plain")) e.preventDefault();
        }}
        onDrop={(e) => {
          if (!e.dataTransfer.types.includes("text/plain")) e.preventDefault();
        }}
        onCompositionStart={() => (composing.current = true)}
        onCompositionEnd={() => {
          composing.current = false;
          const root = el.current;
          if (!root) return;
          // The composition changed the page's text itself: read it back as one change.
          const now = [...root.querySelectorAll<HTMLElement>("[data-line]")].map((b) => (b.textContent ?? "").replace(/\n/g, "\u000b")).join("\n");
          const s = readSelection();
          const base = latest.current.work;
          const d = textDiff(textOf(base), now, s.end);
          change(spliceWork(base, d.from, d.to, d.insert), d.from + d.insert.length);
        }}
      >
        <div key={renderSeq}>
        {paragraphs.map((para, i) => {
          const depth = para.props?.level ?? 0;
          const runs = para.runs ?? [];
          const len = runs.reduce((n, r) => n + r.text.length, 0);
          const style: CSSProperties = depth === 0 ? { fontWeight: 600 } : { paddingLeft: `${1.25 + (depth - 1) * 1.5}em` };
          return (
            <div key={i} data-line={i} data-depth={depth} data-length={len} data-testid={depth === 0 ? "outline-title" : "outline-line"} style={style}>
              {len === 0 ? <br /> : p.formatting
                ? runs.map((r, k) => <span key={k} style={runStyle(r, p.theme)}>{r.text.replace(/\v/g, "\n")}</span>)
                : runs.map((r) => r.text).join("").replace(/\v/g, "\n")}
            </div>
          );
        })}
        </div>
      </div>
    </div>
  );
}
