// The player's show tools: its own (pen, highlighter, eraser, zoom, see
// all), or in the audience window the presenter's, and their keys.

import { useState } from "react";

import type { PlayerRefs } from "./player_refs";
import { startTools, toolKeyAction, type ToolsState } from "./tools";

const START_TOOLS = startTools();

export interface PlayerTools {
  /** The tools in force. */
  readonly tools: ToolsState;
  readonly setOwnTools: (f: ToolsState | ((t: ToolsState) => ToolsState)) => void;
  /** The tools' part of a key: whether they took it. */
  readonly toolKey: (e: KeyboardEvent) => boolean;
}

/** `mirror` holds the presenter's tools in the audience window (null until they come); undefined elsewhere. */
export function usePlayerTools(refs: PlayerRefs, mirror: { readonly tools: ToolsState | null } | undefined): PlayerTools {
  const [ownTools, setOwnTools] = useState<ToolsState>(() => refs.tools.current);
  const tools = mirror ? (mirror.tools ?? START_TOOLS) : ownTools;
  refs.tools.current = tools;
  const toolKey = (e: KeyboardEvent) => {
    if (!refs.outside.current.toolsOn) return false;
    const st = refs.state.current;
    const shownSlide = st.blank === "none" && !st.ended ? refs.list.current.slides[st.index] : undefined;
    const next = toolKeyAction(refs.tools.current, e, { slide: shownSlide?.id ?? null, pointer: refs.pointer.current });
    if (next === "pass") return false;
    refs.tools.current = next;
    setOwnTools(next);
    return true;
  };
  return { tools, setOwnTools, toolKey };
}
