// The presenter console's side of the audience window: the deck, the
// position and the tools sent over the link's channel, the audience's
// actions taken back, the window watched, and the link torn down one turn
// after the console goes.

import { useCallback, useEffect, useMemo, useRef, useState } from "react";

import type { PresentationData, Slide } from "../../platform/model/generated";
import { sentDeck } from "../../platform/model/unchecked";
import { allShapes } from "../../document/store/state";
import { shapeQueryOf } from "../../render/geometry/shape_path_cache";
import { deckOf } from "../../render/scene/slide";
import type { AudienceWindow } from "./audience_link";
import type { ConsoleRefs, PresenterConsoleProps } from "./console_refs";
import type { NavState, ShowAction } from "./navigation";
import { MediaLink, type PresenterMessage } from "./sync";
import { sentTools, type ToolsState } from "./tools";

/** The outline queries of every shape a deck draws: the slides', the master's and the layouts'. */
function pathQueries(pres: PresentationData, slides: readonly Slide[]) {
  const shapes = [
    ...slides.flatMap((s) => [...allShapes(s.shapes)]),
    ...[...allShapes(pres.master?.shapes)],
    ...(pres.layouts ?? []).flatMap((l) => [...allShapes(l.shapes)]),
    ...(pres.designs ?? []).flatMap((d) => [...allShapes(d.master?.shapes), ...(d.layouts ?? []).flatMap((l) => [...allShapes(l.shapes)])]),
  ];
  return shapes.map(shapeQueryOf).filter((q) => q !== null);
}

export interface AudienceLinkState {
  /** What the console says of the window while it opens (a catalogue key), or null. */
  readonly status: string | null;
  /** The audience has said hello at least once (shown for diagnosis). */
  readonly heard: boolean;
}

export function useAudienceLink(p: PresenterConsoleProps, refs: ConsoleRefs, nav: NavState, tools: ToolsState, dispatch: (a: ShowAction) => void, finish: () => void): AudienceLinkState {
  const [status, setStatus] = useState<string | null>("dravo.opening");
  const [win, setWin] = useState<AudienceWindow | null>(null);
  const [heard, setHeard] = useState(false);
  const media = useMemo(() => new MediaLink(), []);

  // The link: messages, the window's state, and the tear-down one turn after the end.
  const send = useCallback((msg: PresenterMessage) => refs.outside.current.link.sync.post(msg), [refs]);
  const deckMessage = useCallback(async (all: boolean): Promise<PresenterMessage> => {
    const o = refs.outside.current;
    const queries = pathQueries(o.pres, o.slides);
    if (o.paths) await o.paths.ensure(queries);
    if (all) media.reset();
    return {
      kind: "deck",
      deck: sentDeck(deckOf(o.pres)),
      slides: sentDeck(o.slides),
      media: media.take(o.store.mediaEntries()),
      paths: o.paths ? o.paths.entries(queries) : [],
    };
  }, [refs, media]);
  const stateMessage = useCallback((): PresenterMessage => {
    const s = refs.nav.current;
    return { kind: "state", slideIndex: s.index, step: s.step, blackout: s.blank, ended: s.ended };
  }, [refs]);

  const teardown = useRef<ReturnType<typeof setTimeout> | null>(null);
  useEffect(() => {
    const link = p.link;
    let live = true;
    // Attached again at once (the same view): the link stays.
    if (teardown.current !== null) clearTimeout(teardown.current);
    teardown.current = null;
    const stop = link.sync.listen((m) => {
      if (m.kind === "hello") {
        setHeard(true);
        void deckMessage(true).then((d) => {
          send(d);
          send(stateMessage());
          send({ kind: "tools", tools: sentTools(refs.tools.current) });
        });
      } else if (m.kind === "action") {
        dispatch(m.action);
      } else {
        finish();
      }
    });
    void link.window.then((w) => {
      if (!live) return;
      if (!w) {
        link.sync.close();
        refs.outside.current.onNoWindow();
        return;
      }
      // The deck and state go out from the effects that follow the window.
      setWin(w);
      setStatus(null);
    });
    const onHide = (e: PageTransitionEvent) => {
      if (!e.persisted) send({ kind: "end" });
    };
    window.addEventListener("pagehide", onHide);
    return () => {
      live = false;
      stop();
      window.removeEventListener("pagehide", onHide);
      // One turn later, so that an immediate re-attachment keeps the link.
      teardown.current = setTimeout(() => {
        teardown.current = null;
        send({ kind: "end" });
        link.sync.close();
        void link.window.then((w) => w?.close());
      }, 0);
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the link is set up once per link; the messages read the latest state
  }, [p.link]);

  // The window is polled; a closed one ends the show.
  useEffect(() => {
    if (!win) return;
    const timer = setInterval(() => {
      if (win.isOpen() === false) finish();
    }, 500);
    return () => clearInterval(timer);
  }, [win, finish]);

  // The deck again on every change of the presentation, the list or the media.
  const first = useRef(true);
  useEffect(() => {
    if (first.current) {
      first.current = false;
      return;
    }
    if (!win) return;
    let live = true;
    void deckMessage(false).then((d) => live && send(d));
    return () => {
      live = false;
    };
  }, [p.pres, p.slides, p.mediaVersion, win, deckMessage, send]);

  useEffect(() => {
    if (win) send(stateMessage());
  }, [nav.index, nav.step, nav.blank, nav.ended, win, send, stateMessage]);

  useEffect(() => {
    if (win) send({ kind: "tools", tools: sentTools(tools) });
  }, [tools, win, send]);

  return { status, heard };
}
