// What the Grid and Guides dialog decides: the spacing entries of the
// display unit, the entry a stored spacing opens on, and the fields its OK
// merges into the view settings.

import type { ViewProps } from "../../platform/model/generated";
import { EMU_PER_UNIT, type LengthUnit } from "./format_rules";

export interface SpacingEntry {
  readonly emu: number;
  /** The fraction and the unit, "1/8 in"; empty for the extra entry of a spacing that is no fraction. */
  readonly label: string;
}

const FRACTIONS: readonly (readonly [number, number])[] = [[1, 8], [1, 6], [1, 5], [1, 4], [1, 3], [1, 2], [1, 1], [2, 1]];

/** The spacings offered: 1/8, 1/6, 1/5, 1/4, 1/3, 1/2, 1 and 2 of the unit, in whole EMU. */
export function spacingEntries(unit: LengthUnit): SpacingEntry[] {
  return FRACTIONS.map(([n, d]) => ({ emu: Math.round((EMU_PER_UNIT[unit] * n) / d), label: `${d === 1 ? n : `${n}/${d}`} ${unit}` }));
}

/**
 * The spacing the dialog opens on: the nearest entry when it lies less
 * than 2 EMU away (the earlier one of two as near), else the stored
 * spacing, which then is no entry.
 */
export function initialSpacing(stored: number, entries: readonly SpacingEntry[]): { emu: number; custom: boolean } {
  let best: SpacingEntry | null = null;
  for (const e of entries) if (Math.abs(e.emu - stored) < 2 && (!best || Math.abs(e.emu - stored) < Math.abs(best.emu - stored))) best = e;
  return best ? { emu: best.emu, custom: false } : { emu: stored, custom: true };
}

export interface GridValues {
  readonly snapToGrid: boolean;
  readonly gridSpacing: number;
  readonly showGrid: boolean;
  readonly showGuides: boolean;
  readonly snapToShapes: boolean;
}

export function gridInitial(view: ViewProps, entries: readonly SpacingEntry[]): GridValues & { custom: boolean } {
  const spacing = initialSpacing(view.gridSpacing ?? 76200, entries);
  return {
    snapToGrid: view.snapToGrid ?? false,
    gridSpacing: spacing.emu,
    showGrid: view.showGrid ?? false,
    showGuides: view.showGuides ?? false,
    snapToShapes: view.snapToShapes ?? true,
    custom: spacing.custom,
  };
}

/** What OK runs: whether the guides are turned on first (adding the centre guides when there are none), then the fields to merge. */
export function gridPlan(view: ViewProps, v: GridValues): { toggleGuides: boolean; fields: GridValues } {
  const { snapToGrid, gridSpacing, showGrid, showGuides, snapToShapes } = v;
  return { toggleGuides: showGuides && !(view.showGuides ?? false), fields: { snapToGrid, gridSpacing, showGrid, showGuides, snapToShapes } };
}
