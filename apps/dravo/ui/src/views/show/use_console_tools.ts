// The presenter console's show tools and their keys.

import { useState } from "react";

import type { ConsoleRefs } from "./console_refs";
import { toolKeyAction, type ToolsState } from "./tools";

export interface ConsoleTools {
  readonly tools: ToolsState;
  readonly setTools: (f: ToolsState | ((t: ToolsState) => ToolsState)) => void;
  /** The tools' part of a key: whether they took it. */
  readonly toolKey: (e: KeyboardEvent) => boolean;
}

export function useConsoleTools(refs: ConsoleRefs): ConsoleTools {
  const [tools, setTools] = useState<ToolsState>(() => refs.tools.current);
  refs.tools.current = tools;
  const toolKey = (e: KeyboardEvent) => {
    const s = refs.nav.current;
    const shown = s.blank === "none" && !s.ended ? refs.outside.current.slides[s.index] : undefined;
    const next = toolKeyAction(refs.tools.current, e, { slide: shown?.id ?? null });
    if (next === "pass") return false;
    refs.tools.current = next;
    setTools(next);
    return true;
  };
  return { tools, setTools, toolKey };
}
