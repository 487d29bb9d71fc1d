// The ribbon's layout rules that need no page: which tabs and groups are
// shown, and how many groups of a tool strip fold into drop-down buttons
// for the width the strip has.

export interface ContextualMark {
  readonly group: string;
  readonly color: string;
}

export interface RibbonGroupSpec<Item = unknown> {
  readonly label: string;
  readonly items?: readonly (Item | null | undefined | false)[] | false | null;
  /** Higher folds first; 0 when not given. */
  readonly collapsePriority?: number;
}

export interface RibbonTabSpec<Item = unknown> {
  readonly id: string;
  readonly label: string;
  readonly stripLabel?: string;
  readonly contextual?: ContextualMark;
  readonly groups: readonly RibbonGroupSpec<Item>[];
}

export type ContextualGroup = "drawing" | "picture" | "table" | "chart" | "media";

export const CONTEXTUAL_GROUPS: Readonly<Record<ContextualGroup, { readonly labelKey: string; readonly color: string }>> = {
  drawing: { labelKey: "ribbon.ctx.drawingTools", color: "#b45309" },
  picture: { labelKey: "ribbon.ctx.pictureTools", color: "#7c3aed" },
  table: { labelKey: "ribbon.ctx.tableTools", color: "#0f766e" },
  chart: { labelKey: "ribbon.ctx.chartTools", color: "#15803d" },
  media: { labelKey: "ribbon.ctx.mediaTools", color: "#be123c" },
};

/** Marks every tab with one contextual group's label and colour. */
export function markContextual<T extends RibbonTabSpec>(tabs: readonly T[], group: string, color: string): T[] {
  return tabs.map((tab) => ({ ...tab, contextual: { group, color } }));
}

/** Whether a group counts: it has at least one present item. */
export function groupCounts(group: RibbonGroupSpec): boolean {
  const items = group.items;
  if (!items) return false;
  return items.some((item) => item !== undefined && item !== null && item !== false);
}

/**
 * The tabs as both layouts show them: groups that do not count dropped, tabs
 * left without groups dropped, the ordinary tabs first and the contextual
 * ones after them, each in their given order.
 */
export function prepareTabs<T extends RibbonTabSpec>(tabs: readonly T[]): T[] {
  const kept = tabs
    .map((tab) => ({ ...tab, groups: tab.groups.filter(groupCounts) }))
    .filter((tab) => tab.groups.length > 0);
  return [...kept.filter((t) => !t.contextual), ...kept.filter((t) => t.contextual)];
}

/** The width a folded group button is estimated to take, in px. */
export function foldedWidth(label: string): number {
  return Math.max(52, Math.ceil([...label].length * 6.2) + 22);
}

/**
 * Indices of the groups in the order they fold: highest priority first,
 * and among equal priorities the one further right first.
 */
export function foldingOrder(groups: readonly Pick<RibbonGroupSpec, "collapsePriority">[]): number[] {
  return groups
    .map((g, index) => ({ index, priority: g.collapsePriority ?? 0 }))
    .sort((a, b) => b.priority - a.priority || b.index - a.index)
    .map((e) => e.index);
}

/**
 * How many groups are shown in full: fold groups in folding order, each
 * counted at its estimated folded width, until the sum fits.
 */
export function groupsInFull(naturalWidths: readonly number[], labels: readonly string[], order: readonly number[], available: number): number {
  const widths = [...naturalWidths];
  const n = widths.length;
  for (let c = 0; c <= n; c++) {
    const sum = widths.reduce((a, b) => a + b, 0);
    if (sum <= available) return n - c;
    if (c < n) widths[order[c]] = foldedWidth(labels[order[c]] ?? "");
  }
  return 0;
}

/** The set of group indices folded when `full` groups are shown in full. */
export function foldedGroups(order: readonly number[], full: number): Set<number> {
  return new Set(order.slice(0, Math.max(0, order.length - full)));
}

/** A remembered cap on the groups in full, valid while the strip keeps its width. */
export interface OverflowCeiling {
  readonly width: number;
  readonly full: number;
}

export interface FitInput {
  readonly naturalWidths: readonly number[];
  readonly labels: readonly string[];
  readonly priorities: readonly (number | undefined)[];
  /** The strip's client width less its side spaces. */
  readonly available: number;
  /** The strip's width, the key of the overflow ceiling. */
  readonly stripWidth: number;
  /** Groups in full as currently drawn. */
  readonly currentFull: number;
  /** The width actually drawn now, the sum of the drawn group boxes. */
  readonly drawnWidth: number;
  readonly ceiling: OverflowCeiling | null;
}

export interface FitResult {
  readonly full: number;
  readonly ceiling: OverflowCeiling | null;
}

/**
 * One pass of the fit loop after a layout: the computed number of groups in
 * full, bounded by a ceiling for this width, and one more fold (remembered
 * as the ceiling) when the computed number is what is drawn yet the drawing
 * overflows by more than 1 px.
 */
export function fitStrip(input: FitInput): FitResult {
  const order = foldingOrder(input.priorities.map((p) => ({ collapsePriority: p })));
  let ceiling = input.ceiling && input.ceiling.width === input.stripWidth ? input.ceiling : null;
  let full = groupsInFull(input.naturalWidths, input.labels, order, input.available);
  if (ceiling) full = Math.min(full, ceiling.full);
  if (full === input.currentFull && input.drawnWidth > input.available + 1 && full > 0) {
    full -= 1;
    ceiling = { width: input.stripWidth, full };
  }
  return { full, ceiling };
}

/**
 * Left offset of a group popup opened below a button at `buttonLeft`: moved
 * left by what overflows a line 4 px inside the window's right edge, never
 * closer than 4 px to its left edge. Answers the popup's left in window px.
 */
export function groupPopupLeft(buttonLeft: number, popupWidth: number, windowWidth: number): number {
  const overflow = buttonLeft + popupWidth - (windowWidth - 4);
  if (overflow <= 0) return buttonLeft;
  return Math.min(buttonLeft, Math.max(4, buttonLeft - overflow));
}
