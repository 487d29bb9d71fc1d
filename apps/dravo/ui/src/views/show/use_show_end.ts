// The end of a show in the player: the rehearsal's question, the
// recording's keeping, or the keep-ink question first, then the end.

import { useCallback, useState } from "react";

import type { PlayerRefs } from "./player_refs";
import { leaveSlide } from "./timing";
import { hasInk } from "./tools";

export type EndQuestion = null | "timings" | "ink";

export interface ShowEnd {
  /** The question asked before the end, if any. */
  readonly ask: EndQuestion;
  readonly setAsk: (q: EndQuestion) => void;
  /** Ends the show at once (once). */
  readonly finish: () => void;
  /** Ends the show, asking first what there is to ask. */
  readonly requestEnd: () => void;
  /** After the timings were kept or dropped: the ink question, else the end. */
  readonly afterTimings: () => void;
}

export function useShowEnd(refs: PlayerRefs): ShowEnd {
  const [ask, setAsk] = useState<EndQuestion>(null);

  const finish = useCallback(() => {
    if (refs.ended.current) return;
    refs.ended.current = true;
    refs.outside.current.onEnd();
  }, [refs]);

  // The end of the show: the rehearsal's question, the recording's keeping, or the keep-ink question first.
  const requestEnd = useCallback(() => {
    if (refs.ended.current || refs.closing.current) return;
    const o = refs.outside.current;
    const r = refs.rehearsal.current;
    if (r) {
      const s = refs.list.current.slides[refs.state.current.index];
      refs.rehearsal.current = s ? leaveSlide(r, s.id, refs.clock.current()) : r;
      refs.closing.current = true;
      if (o.timing === "rehearse") {
        setAsk("timings");
        return;
      }
      const times = refs.rehearsal.current.times;
      void (async () => {
        await o.onApplyTimings?.(times);
        if (hasInk(refs.tools.current)) await o.onKeepInk?.(refs.tools.current.ink);
        finish();
      })();
      return;
    }
    if (o.toolsOn && hasInk(refs.tools.current)) {
      refs.closing.current = true;
      setAsk("ink");
      return;
    }
    finish();
  }, [refs, finish]);

  const afterTimings = () => {
    if (hasInk(refs.tools.current)) setAsk("ink");
    else finish();
  };

  return { ask, setAsk, finish, requestEnd, afterTimings };
}
