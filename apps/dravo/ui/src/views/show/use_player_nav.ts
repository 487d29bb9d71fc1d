// Where the player is: the list of slides, the shown position and its
// visit, the fired triggers; the actions that move it, the links that jump
// (custom shows entered and returned from included), and the presenter's
// position followed in the audience window.

import { useCallback, useEffect, useState } from "react";

import type { Hyperlink, PresentationData, Slide } from "../../platform/model/generated";
import {
  customShowSlides, navigate, navStateFor, nextVisit, showSlides, type NavState, type ShowAction, type Visit,
} from "./navigation";
import { resolveLink } from "./overlay";
import type { ListState, MirrorState, PlayerRefs } from "./player_refs";
import { leaveSlide } from "./timing";

export interface PlayerNavInputs {
  pres: PresentationData;
  slides: readonly Slide[];
  loop: boolean;
  /** The audience window: the position is the presenter's, and actions go back to it. */
  mirrored: boolean;
  /** The presenter's position, once it has come. */
  mirrorState: MirrorState | null;
  /** Ends the show, asking first what there is to ask. */
  requestEnd: () => void;
}

export interface PlayerNav {
  readonly list: ListState;
  readonly state: NavState;
  readonly visit: Visit;
  readonly setVisit: (f: (v: Visit) => Visit) => void;
  readonly fired: readonly string[];
  readonly fire: (key: string) => void;
  readonly dispatch: (a: ShowAction) => void;
  readonly onLink: (link: Hyperlink) => void;
}

export function usePlayerNav(n: PlayerNavInputs, refs: PlayerRefs): PlayerNav {
  const { loop, requestEnd, mirrored, mirrorState } = n;
  const [list, setList] = useState<ListState>(() => refs.list.current);
  const startOf = useCallback((slides: readonly Slide[], index: number): NavState => navStateFor(slides, index, loop), [loop]);
  const [state, setState] = useState<NavState>(() => refs.state.current);
  const [fired, setFired] = useState<string[]>([]);
  const [visit, setVisit] = useState<Visit>(() => nextVisit(null, state.index, 0));
  refs.state.current = state;
  refs.list.current = list;

  // A new index (or list) starts a new visit in the same update, and clears the fired triggers.
  const arrive = useCallback((before: NavState, after: NavState, slides: readonly Slide[] | null) => {
    if (slides === null && after.index === before.index) return;
    const r = refs.rehearsal.current;
    const left = refs.list.current.slides[before.index];
    if (r && left) refs.rehearsal.current = leaveSlide(r, left.id, refs.clock.current());
    setVisit((v) => (slides === null ? nextVisit(v, after.index, before.step) : { ...nextVisit(null, after.index, 0), seq: v.seq + 1 }));
    setFired([]);
    const shown = refs.shown;
    if (slides !== null || shown.current.current !== after.index) shown.current = { current: after.index, previous: slides === null ? shown.current.current : null };
    const s = (slides ?? refs.list.current.slides)[after.index];
    if (s) refs.outside.current.onSlide?.(s.id);
  }, [refs]);

  const dispatch = useCallback((a: ShowAction) => {
    if (refs.ended.current || refs.closing.current) return;
    if (mirrored) {
      refs.fullScreenAgain.current?.();
      refs.outside.current.onAction?.(a);
      return;
    }
    const before = refs.state.current;
    const after = navigate(before, a);
    if (after === null || (after.ended && !before.ended && refs.rehearsal.current && refs.list.current.returns.length === 0)) {
      requestEnd();
      return;
    }
    const l = refs.list.current;
    if (after.ended && !before.ended && l.returns.length > 0) {
      // The end of a custom show entered with return: back to where it was entered.
      const back = l.returns[l.returns.length - 1];
      const next = { slides: back.slides, returns: l.returns.slice(0, -1) };
      refs.list.current = next;
      setList(next);
      const s = startOf(back.slides, back.index);
      refs.state.current = s;
      setState(s);
      arrive(before, s, back.slides);
      return;
    }
    arrive(before, after, null);
    refs.state.current = after;
    setState(after);
  }, [refs, requestEnd, startOf, arrive, mirrored]);

  // The audience follows the presenter's position.
  const mirrorSlides = mirrored ? n.slides : null;
  useEffect(() => {
    if (!mirrorSlides || mirrorSlides === refs.list.current.slides) return;
    const next = { slides: mirrorSlides, returns: [] };
    refs.list.current = next;
    setList(next);
  }, [refs, mirrorSlides]);
  useEffect(() => {
    if (!mirrorState) return;
    const before = refs.state.current;
    const fresh = navStateFor(refs.list.current.slides, mirrorState.slideIndex, false);
    const after: NavState = { ...fresh, step: mirrorState.step, blank: mirrorState.blackout, ended: mirrorState.ended };
    arrive(before, after, null);
    refs.state.current = after;
    setState(after);
  }, [refs, mirrorState, mirrorSlides, arrive]);

  const onLink = (link: Hyperlink) => {
    const r = resolveLink(link, list.slides.map((s) => s.id));
    switch (r.kind) {
      case "goto": return dispatch({ type: "goto", index: r.index });
      case "first": return dispatch({ type: "first" });
      case "last": return dispatch({ type: "last" });
      case "next": return dispatch({ type: "next" });
      case "previous": return dispatch({ type: "prev" });
      case "back": {
        const prev = refs.shown.current.previous;
        if (prev !== null) dispatch({ type: "goto", index: prev });
        return;
      }
      case "end": return dispatch({ type: "exit" });
      case "customShow": {
        const slides = showSlides(n.pres, { customShow: r.id }).slides;
        if (customShowSlides(n.pres, r.id).length === 0) return;
        const next: ListState = { slides, returns: r.returnAfter ? [...list.returns, { slides: list.slides, index: state.index }] : [] };
        refs.list.current = next;
        setList(next);
        const s = startOf(slides, 0);
        arrive(state, s, slides);
        refs.state.current = s;
        setState(s);
        return;
      }
    }
  };

  const fire = useCallback((key: string) => setFired((f) => [...f, key]), []);
  return { list, state, visit, setVisit, fired, fire, dispatch, onLink };
}
