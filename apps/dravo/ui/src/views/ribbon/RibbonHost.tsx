// The ribbon host: the wide ribbon, or in the compact layout the top bar
// and the command bar. Switching layouts mounts the other shell.

import { useCompact } from "../window/layout";
import { CompactRibbon, type UndoState } from "./Compact";
import { Ribbon, type RibbonProps } from "./Ribbon";

export interface RibbonHostProps extends RibbonProps {
  readonly undo?: UndoState;
  readonly onOptions?: () => void;
  readonly onReport?: () => void;
}

export function RibbonHost(props: RibbonHostProps) {
  const compact = useCompact();
  return compact ? <CompactRibbon {...props} /> : <Ribbon {...props} />;
}
