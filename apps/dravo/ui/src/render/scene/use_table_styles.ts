// The built-in table styles a scene draws with.
import { useEffect, useMemo, useSyncExternalStore } from "react";

import type { Slide, TableStyleDef } from "../../platform/model/generated";
import { builtInTableStylesOnDemand, loadTableStylesWhenIdle } from "./builtin_table_styles_loader";
import { drawsTables, type Deck, type DesignView } from "./slide";

const noSubscribe = () => () => undefined;
const noTableStyles = () => null;

/**
 * The built-in table styles: loaded at once for a scene that draws a
 * table (its slide's, its layout's or its master's), else when the page
 * is idle; only a scene with a table waits for them and is drawn again
 * when they come. `given` stands in for the loaded ones.
 */
export function useBuiltInTableStyles(deck: Deck, slide: Slide, design: DesignView, given: readonly TableStyleDef[] | undefined): readonly TableStyleDef[] | undefined {
  const tables = useMemo(() => drawsTables(deck, slide, design), [deck, slide, design]);
  const loadedTableStyles = useSyncExternalStore(
    tables ? builtInTableStylesOnDemand.subscribe : noSubscribe,
    tables ? builtInTableStylesOnDemand.current : noTableStyles,
  );
  useEffect(() => {
    if (builtInTableStylesOnDemand.current()) return;
    if (!tables) return loadTableStylesWhenIdle();
    void builtInTableStylesOnDemand.load().catch(() => undefined);
  }, [loadedTableStyles, tables]);
  return tables ? given ?? loadedTableStyles ?? undefined : undefined;
}
