// What the presenter console's hooks share: one record of the latest values
// their callbacks read, made once per console. The render that makes a
// value writes it here, so that a callback made earlier reads the newest.

import { useState, type RefObject } from "react";

import type { EditorStore } from "../../document/store/editor_store";
import type { AudienceLink } from "./audience_link";
import type { NavState } from "./navigation";
import type { ShowDeck } from "./Player";
import type { Stroke, ToolsState } from "./tools";

export interface PresenterConsoleProps extends ShowDeck {
  store: EditorStore;
  link: AudienceLink;
  /** The desktop offers Swap displays. */
  desktop: boolean;
  /** The link has no window: the show goes on in the single view. */
  onNoWindow(): void;
  onSlide?(id: number): void;
  onKeepInk(ink: ReadonlyMap<number, readonly Stroke[]>): Promise<void>;
  setNotes(slide: number, text: string): Promise<void>;
  onEnd(): void;
  now?: () => number;
}

export interface ConsoleRefs {
  /** The shown position, as the latest change left it. */
  readonly nav: RefObject<NavState>;
  readonly tools: RefObject<ToolsState>;
  /** The show has ended; the keep-ink question is asked. */
  readonly ended: RefObject<boolean>;
  readonly askInk: RefObject<boolean>;
  /** The console's props as of the latest render. */
  readonly outside: RefObject<PresenterConsoleProps>;
  /** The wall clock in ms. */
  readonly now: RefObject<() => number>;
}

/** The console's record, made once from its first values. */
export function useConsoleRefs(first: () => { nav: NavState; tools: ToolsState; outside: PresenterConsoleProps; now: () => number }): ConsoleRefs {
  const [refs] = useState<ConsoleRefs>(() => {
    const s = first();
    return {
      nav: { current: s.nav }, tools: { current: s.tools }, ended: { current: false }, askInk: { current: false },
      outside: { current: s.outside }, now: { current: s.now },
    };
  });
  return refs;
}
