// The wide ribbon's tool strip: a row of groups that fold into drop-down
// buttons as the strip narrows, measured in the real layout.

import { memo, useCallback, useEffect, useLayoutEffect, useRef, useState, type KeyboardEvent, type ReactNode } from "react";
import { flushSync } from "react-dom";

import { fitStrip, foldedGroups, foldingOrder, groupPopupLeft, type OverflowCeiling } from "../controls/folding";
import { sameItem } from "../controls/keep";

export interface StripGroup {
  readonly label: string;
  readonly items: readonly ReactNode[];
  readonly collapsePriority?: number;
}

const SIDE_SPACE = 4;

/**
 * Whether a rebuilt group draws as the one before it: its label, folding
 * rank and every item alike. The ribbon builds its groups anew on each
 * change of the document; a group alike is not drawn again.
 */
export function sameGroup(a: StripGroup, b: StripGroup): boolean {
  if (a === b) return true;
  if (a.label !== b.label || a.collapsePriority !== b.collapsePriority || a.items.length !== b.items.length) return false;
  return a.items.every((item, i) => sameItem(item, b.items[i]));
}

const alikeGroup = (a: { group: StripGroup }, b: { group: StripGroup }) => sameGroup(a.group, b.group);

const GroupBody = memo(function GroupBody({ group }: { group: StripGroup }) {
  return (
    <>
      <div className="flex min-h-0 flex-1 items-center gap-0.5">{group.items}</div>
      <div aria-hidden="true" className="h-3 truncate text-center text-[10px] leading-3 text-ui-muted">{group.label}</div>
    </>
  );
}, alikeGroup);

/** Whether a click on `target` inside a popup should close it: a button that opens nothing and sits in no opener. */
export function closesPopup(target: EventTarget | null, popup: Element): boolean {
  if (!(target instanceof Element)) return false;
  const button = target.closest("button");
  if (!button || !popup.contains(button)) return false;
  if (button.hasAttribute("aria-haspopup")) return false;
  const opener = button.parentElement?.closest("[aria-haspopup], [data-popup-opener]");
  return !(opener && popup.contains(opener));
}

const FoldedGroup = memo(function FoldedGroup({ group }: { group: StripGroup }) {
  const [open, setOpen] = useState(false);
  const [left, setLeft] = useState<number | null>(null);
  const wrap = useRef<HTMLDivElement>(null);
  const button = useRef<HTMLButtonElement>(null);
  const popup = useRef<HTMLDivElement>(null);

  // Placed once it is drawn, and again whenever its width changes (pickers
  // that arrive later widen it) or the window's does.
  useLayoutEffect(() => {
    const box = popup.current;
    if (!open || !button.current || !box) return;
    const place = () => {
      if (!button.current) return;
      const b = button.current.getBoundingClientRect();
      setLeft(groupPopupLeft(b.left, box.getBoundingClientRect().width, document.documentElement.clientWidth || window.innerWidth));
    };
    place();
    const sized = typeof ResizeObserver === "undefined" ? null : new ResizeObserver(place);
    sized?.observe(box);
    window.addEventListener("resize", place);
    return () => {
      sized?.disconnect();
      window.removeEventListener("resize", place);
    };
  }, [open]);

  useEffect(() => {
    if (!open) return;
    const onDown = (e: MouseEvent) => {
      if (!wrap.current?.contains(e.target as Node)) setOpen(false);
    };
    window.addEventListener("mousedown", onDown, true);
    return () => window.removeEventListener("mousedown", onDown, true);
  }, [open]);

  const onKeyDown = (e: KeyboardEvent) => {
    if (e.key !== "Escape" || e.defaultPrevented) return;
    e.preventDefault();
    e.stopPropagation();
    setOpen(false);
    button.current?.focus();
  };

  // Read only while the popup shows: reading the layout in every render
  // lays the page out again after each change of the document.
  const b = open ? button.current?.getBoundingClientRect() : undefined;
  return (
    <div ref={wrap} role="group" aria-label={group.label} data-group={group.label} data-folded="" className="flex h-full shrink-0 px-1">
      <button
        ref={button}
        type="button"
        title={group.label}
        aria-haspopup="true"
        aria-expanded={open}
        className="flex h-full min-w-11 flex-col items-center justify-center rounded px-1 text-[11px] hover:bg-ui-hover"
        onClick={() => {
          setLeft(null);
          setOpen((o) => !o);
        }}
      >
        <span>{group.label}</span>
        <span aria-hidden="true">▾</span>
      </button>
      {/* As wide as its tools: near the window's right edge it would otherwise shrink to the room left and spill its tools past the edge. */}
      {open && (
        <div
          ref={popup}
          data-testid="ribbon-group-popup"
          className="fixed z-30 flex h-[66px] w-max flex-col rounded-b border border-ui-border bg-ui-panel px-1 shadow-lg"
          style={{ left: left ?? b?.left ?? 0, top: b ? b.bottom : 0, visibility: left === null ? "hidden" : undefined }}
          onKeyDown={onKeyDown}
          onClick={(e) => {
            if (popup.current && closesPopup(e.target, popup.current)) setOpen(false);
          }}
        >
          <GroupBody group={group} />
        </div>
      )}
    </div>
  );
}, alikeGroup);

export interface ToolStripProps {
  readonly label: string;
  readonly groups: readonly StripGroup[];
}

/** A strip whose groups are all alike draws nothing again. */
export const ToolStrip = memo(function ToolStrip({ label, groups }: ToolStripProps) {
  const strip = useRef<HTMLDivElement>(null);
  const labels = groups.map((g) => g.label);
  const labelsKey = JSON.stringify(labels);
  const [natural, setNatural] = useState<{ key: string; widths: number[] } | null>(null);
  const [full, setFull] = useState(groups.length);
  const ceiling = useRef<OverflowCeiling | null>(null);

  const measured = natural !== null && natural.key === labelsKey;

  // Measures the drawn groups and folds or unfolds them to fit. It runs
  // after a render that changed what is folded or measured, and when the
  // strip or a group changes size (the observer below, after the frame's
  // own layout): a render that changed neither, as after each edit of the
  // document, reads no layout.
  const latest = useRef({ groups, labels, labelsKey, natural, full, measured });
  latest.current = { groups, labels, labelsKey, natural, full, measured };
  const fit = useCallback(() => {
    const el = strip.current;
    if (!el) return;
    const { groups, labels, labelsKey, natural, full, measured } = latest.current;
    const boxes = [...el.children] as HTMLElement[];
    let widths = natural?.widths ?? [];
    if (!measured || !natural) {
      ceiling.current = null;
      if (full !== groups.length) {
        setFull(groups.length);
        return;
      }
      // Every group is drawn open: measure them and fold in the same pass,
      // so the frame first painted is already the fitted strip.
      widths = boxes.map((b) => b.getBoundingClientRect().width);
      setNatural({ key: labelsKey, widths });
    }
    const stripWidth = el.clientWidth;
    const drawn = boxes.reduce((a, b) => a + b.getBoundingClientRect().width, 0);
    const r = fitStrip({
      naturalWidths: widths,
      labels,
      priorities: groups.map((g) => g.collapsePriority),
      available: stripWidth - 2 * SIDE_SPACE,
      stripWidth,
      currentFull: full,
      drawnWidth: drawn,
      ceiling: ceiling.current,
    });
    ceiling.current = r.ceiling;
    if (r.full !== full) setFull(r.full);
  }, []);

  const observer = useRef<ResizeObserver | null>(null);
  const fitted = useRef<string | null>(null);
  useLayoutEffect(() => {
    const el = strip.current;
    if (!el) return;
    const drawnAs = `${labelsKey}|${full}|${measured}`;
    if (fitted.current === drawnAs && observer.current) return;
    fitted.current = drawnAs;
    fit();
    // The boxes drawn now are the ones whose size changes count.
    const o = observer.current;
    if (o) {
      o.disconnect();
      o.observe(el);
      for (const b of el.children) o.observe(b);
    }
  });

  useEffect(() => {
    const el = strip.current;
    if (!el || typeof ResizeObserver === "undefined") return;
    let first = true;
    const ro = new ResizeObserver(() => {
      // The first report is of the boxes as the layout effect measured them.
      if (first) { first = false; return; }
      flushSync(fit);
    });
    observer.current = ro;
    ro.observe(el);
    for (const b of el.children) ro.observe(b);
    return () => {
      ro.disconnect();
      observer.current = null;
    };
  }, [fit]);

  const order = foldingOrder(groups);
  const folded = measured ? foldedGroups(order, full) : new Set<number>();
  return (
    <div
      ref={strip}
      role="toolbar"
      aria-label={label}
      data-collapsed-groups={folded.size > 0 ? folded.size : undefined}
      className="flex h-16 min-w-0 overflow-hidden px-1"
    >
      {groups.map((g, i) =>
        folded.has(i) ? (
          <FoldedGroup key={g.label + i} group={g} />
        ) : (
          <div key={g.label + i} role="group" aria-label={g.label} data-group={g.label}
            className={`flex h-full shrink-0 flex-col px-1 ${i < groups.length - 1 ? "border-r border-ui-border" : ""}`}>
            <GroupBody group={g} />
          </div>
        ),
      )}
    </div>
  );
}, (a, b) => a.label === b.label && a.groups.length === b.groups.length && a.groups.every((g, i) => sameGroup(g, b.groups[i])));
