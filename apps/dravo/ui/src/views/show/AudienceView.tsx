// The audience window's view: it listens on the show's channel, says
// "hello", waits for the deck, then plays the show exactly where the
// presenter is, with the presenter's ink, laser and zoom; its clicks and
// show keys go back to the presenter as actions.

import { useEffect, useMemo, useReducer, useState } from "react";

import { useTranslation } from "../../platform/ui_language/react";
import type { PresentationData, Slide } from "../../platform/model/generated";
import type { Deck } from "../../render/scene/slide";
import { ShapePathCache } from "../../render/geometry/shape_path_cache";
import { chartCode } from "../../render/chart/loader";
import { builtInTableStylesOnDemand, drawnWithLoaded } from "../../render/scene/builtin_table_styles_loader";
import type { OnDemand } from "../../platform/loading/on_demand";
import { Player, type MirrorState } from "./Player";
import { checkPresenterMessage, openSyncChannel, type AudienceMessage, type ChannelPort, type PresenterMessage, type SentTools } from "./sync";
import { mirroredTools } from "./tools";
import { deckPresentation, presenterDeck } from "../../platform/model/unchecked";

export interface AudienceState {
  readonly deck: Deck | null;
  readonly slides: readonly Slide[];
  readonly media: ReadonlyMap<number, string>;
  readonly mediaVersion: number;
  readonly state: MirrorState | null;
  readonly tools: SentTools | null;
  readonly closed: boolean;
}

export const AUDIENCE_START: AudienceState = { deck: null, slides: [], media: new Map(), mediaVersion: 0, state: null, tools: null, closed: false };

/** The audience's state after one checked message: a deck's media are merged into what arrived before. */
export function audienceReduce(s: AudienceState, m: PresenterMessage): AudienceState {
  switch (m.kind) {
    case "deck": {
      const media = new Map(s.media);
      for (const [id, url] of m.media) media.set(id, url);
      return { ...s, ...presenterDeck<Deck>(m.deck, m.slides), media, mediaVersion: s.mediaVersion + 1 };
    }
    case "state":
      return { ...s, state: { slideIndex: m.slideIndex, step: m.step, blackout: m.blackout, ended: m.ended } };
    case "tools":
      return { ...s, tools: m.tools };
    case "end":
      return { ...s, closed: true };
  }
}

/** A presentation record the player can draw from the deck the presenter sent. */
export function presentationOfDeck(deck: Deck, slides: readonly Slide[]): PresentationData {
  const byId = new Map(slides.map((s) => [s.id, s]));
  return deckPresentation({
    slideSize: { width: deck.slideSize.w, height: deck.slideSize.h },
    layouts: deck.layouts, theme: deck.theme, master: deck.master, sections: deck.sections, tableStyles: deck.tableStyles,
    ...(deck.designs ? { designs: deck.designs } : {}),
    // Every slide id in presentation order, for slide numbers; the show's own slides where it has them.
    slides: (deck.order ?? []).map((id): Slide => byId.get(id) ?? { id, layout: "blank", shapes: [] }),
  });
}

function closeOwnWindow() {
  const bridge = window.__corvaneBridge;
  if (bridge) void bridge.windows.close().catch(() => window.close());
  else window.close();
}

/** Whether what is loaded on demand is there, or failed to come, when `wanted`; true when not wanted. */
function useSettled(wanted: boolean, loader: Pick<OnDemand<unknown>, "current" | "load">): boolean {
  const [settled, setSettled] = useState(() => loader.current() !== null);
  useEffect(() => {
    if (!wanted || settled) return;
    let live = true;
    const settle = () => { if (live) setSettled(true); };
    loader.load().then(settle, settle);
    return () => { live = false; };
  }, [wanted, settled, loader]);
  return !wanted || settled;
}

export function AudienceView({ showId, port }: { showId: string; port?: (name: string) => ChannelPort }) {
  const { t } = useTranslation();
  const [s, apply] = useReducer(audienceReduce, AUDIENCE_START);
  const paths = useMemo(() => new ShapePathCache(), []);
  const [channel] = useState(() => openSyncChannel<PresenterMessage, AudienceMessage>(showId, "audience", checkPresenterMessage, port));

  useEffect(() => {
    document.title = "Corvane Dravo – Slide show";
    const stop = channel.listen((m) => {
      if (m.kind === "deck") paths.load(m.paths.map(([k, v]) => [k, v] as [string, unknown]));
      apply(m);
    });
    channel.post({ kind: "hello" });
    const onHide = (e: PageTransitionEvent) => {
      if (!e.persisted) channel.post({ kind: "bye" });
    };
    window.addEventListener("pagehide", onHide);
    return () => {
      stop();
      window.removeEventListener("pagehide", onHide);
    };
  }, [channel, paths]);

  useEffect(() => {
    if (s.closed) {
      channel.close();
      closeOwnWindow();
    }
  }, [s.closed, channel]);

  const pres = useMemo(() => (s.deck ? presentationOfDeck(s.deck, s.slides) : null), [s.deck, s.slides]);
  // A deck with charts or tables is shown once the chart code and the table
  // styles it draws with are there (or failed to come).
  const { charts, tables } = useMemo(() => drawnWithLoaded([s.slides, s.deck?.layouts, s.deck?.master]), [s.slides, s.deck]);
  const chartsSettled = useSettled(charts, chartCode);
  const tablesSettled = useSettled(tables, builtInTableStylesOnDemand);
  const media = useMemo(() => ({ get: (id: number) => s.media.get(id) }), [s.media]);
  const tools = useMemo(() => (s.tools ? mirroredTools(s.tools) : null), [s.tools]);
  const mirror = useMemo(() => ({ state: s.state, tools }), [s.state, tools]);

  if (!pres || s.slides.length === 0 || !chartsSettled || !tablesSettled) {
    return (
      <div data-testid="audience-view" data-show={showId} className="fixed inset-0 bg-black">
        <div data-testid="audience-waiting" className="flex h-full w-full items-center justify-center">
          <span className="text-xs text-white/30">{t("dravo.waiting")}</span>
        </div>
      </div>
    );
  }
  return (
    <div data-testid="audience-view" data-show={showId} className="fixed inset-0 bg-black">
      <Player
        pres={pres} slides={s.slides} startIndex={s.state?.slideIndex ?? 0} loop={false} media={media} mediaVersion={s.mediaVersion} paths={paths}
        mirror={mirror} onAction={(action) => channel.post({ kind: "action", action })} onEnd={() => undefined}
      />
    </div>
  );
}
